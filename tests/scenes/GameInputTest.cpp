// The launch input of a round in the real scene: presses that belong to the interface launch nothing.
#include <gtest/gtest.h>

#include "GameSceneFixture.h"
#include "platform/core/Preferences.h"
#include "play/BlockManager.h"
#include "play/BlockState.h"
#include "platform/ui/Button.h"
#include "play/MainController.h"
#include "play/PlayerController.h"

namespace vandrel::test {
namespace {

class GameInput : public GameSceneFixture {
 protected:
  PlayerController& pc() { return *PlayerController::instance.get(); }
  MainController& main() { return *MainController::instance.get(); }
  // Figures launched in this round and still on the field.
  int Launched() {
    int n = 0;
    for (const auto& r : pc().sticks())
      if (const BlockManager* f = r.get(); f && f->state >= BlockState::StandUp) ++n;
    return n;
  }
  [[nodiscard]] Vector2 Middle() {
    return {static_cast<float>(settings().screenWidth) * 0.5f, static_cast<float>(settings().screenHeight) * 0.5f};
  }
};

TEST_F(GameInput, TheHelpCardAndTheRoundsButtonsTakeTheirPressesTheFieldLaunches) {
  OpenMainScene();
  pc().grendoTemplate = nullptr;  // nothing eats what is launched
  TapOn(FindUnder(main().panels[1].get(), "PlayBtn"));
  ASSERT_EQ(main().gameState, GameState::Running);
  // A new player's first round opens with the help card; the tap that closes it is the card's.
  ASSERT_TRUE(main().panels[7]->activeSelf());
  StepSeconds(0.3);
  host().Tap(Middle());
  EXPECT_FALSE(main().panels[7]->activeSelf());
  EXPECT_EQ(Launched(), 0) << "the tap that closed the help card launched";

  // Held on a button, a press is the button's, however long it lasts.
  Object* hints = pc().hintButton->gameObject();
  Object* quit = FindUnder(main().panels[2].get(), "QuitBtn");
  ASSERT_NE(quit, nullptr);
  host().Press(ScreenPointOf(hints));
  StepSeconds(1.0);
  host().Release();
  Step();
  EXPECT_EQ(Launched(), 0) << "a press on Hints launched";

  host().Tap(Middle());
  EXPECT_EQ(Launched(), 1);

  host().Press(ScreenPointOf(quit));
  StepSeconds(0.5);
  EXPECT_EQ(Launched(), 1) << "a press on Quit launched";
  host().Release();
  Step();
  EXPECT_NE(main().gameState, GameState::Running);
}

// In a world past the free hints with an empty stock, Hints opens the shop; Hints again puts the shop
// away and shows the help card, which the next tap puts away without launching.
TEST_F(GameInput, HintsAgainOverTheShopShowsTheHelpCardATapPutsAway) {
  Preferences::SetInt("World", 1);
  OpenMainScene();
  pc().grendoTemplate = nullptr;
  TapOn(FindUnder(main().panels[1].get(), "PlayBtn"));
  ASSERT_EQ(main().gameState, GameState::Running);
  StepSeconds(0.3);
  if (main().panels[7]->activeSelf()) host().Tap(Middle());  // a new player's first round
  ASSERT_FALSE(main().panels[7]->activeSelf());
  Object* hints = pc().hintButton->gameObject();
  TapOn(hints);
  ASSERT_TRUE(pc().hintShopPanel->activeSelf());
  TapOn(hints);
  EXPECT_FALSE(pc().hintShopPanel->activeSelf());
  EXPECT_TRUE(main().panels[7]->activeSelf());
  StepSeconds(0.3);
  host().Tap(Middle());
  EXPECT_FALSE(main().panels[7]->activeSelf());
  EXPECT_EQ(Launched(), 0) << "the tap that put the card away launched";
  host().Tap(Middle());
  EXPECT_EQ(Launched(), 1);
}

}  // namespace
}  // namespace vandrel::test
