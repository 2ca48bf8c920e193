#include <gtest/gtest.h>

#include <string>

#include "GameSceneFixture.h"
#include "menus/LoadSceneManager.h"
#include "menus/StickSceneController.h"
#include "menus/ZelkPanelMakerX.h"
#include "platform/core/Preferences.h"
#include "platform/ui/Canvas.h"
#include "play/BlockManager.h"
#include "play/MainController.h"
#include "play/PlayerController.h"
#include "services/GlobalHelper.h"

namespace vandrel::test {
namespace {

// The menu's side scenes as a player reaches them: booted, by taps and drags on the screen.
class GameMenuScenes : public GameSceneFixture {
 protected:
  void SetUp() override {
    Preferences::SetInt("COINS", 180);
    Preferences::Save();
    ASSERT_TRUE(Boot());
    ASSERT_TRUE(host().StepUntil([] { return LoadSceneManager::instance && !LoadSceneManager::instance->loadingPanel; }, 600));
    StepSeconds(2.5);
  }
  Object* Menu(const std::string& name) { return FindUnder(MainController::instance->panels[1].get(), name); }
  // Taps the element and lets a scene load it asks for take place.
  void TapAndSettle(const std::string& name) {
    Object* element = FindInScene(name);
    ASSERT_NE(element, nullptr) << name;
    TapOn(element);
    Step(4);
  }
  // A finger dragged across the middle of the strip by `dx` pixels, in steps, then lifted.
  void DragStrip(float dx) {
    const Vector2 at = ScreenPointOf(StickSceneController::instance->panelMaker->gameObject());
    host().Press(at);
    Step();
    for (int i = 1; i <= 6; ++i) {
      world().input().MovePointer({at.x + dx * static_cast<float>(i) / 6.0f, at.y});
      Step();
    }
    host().Release();
    ASSERT_TRUE(host().StepUntil([] { return StickSceneController::instance->panelMaker->inertia <= 0; }, 120));
    Step();
  }
};

TEST_F(GameMenuScenes, ACharacterBoughtAndChosenDressesTheNextRound) {
  TapOn(Menu("CharactersBtn"));
  Step(4);
  ASSERT_EQ(world().activeSceneName(), "StickScene");
  StickSceneController& gallery = *StickSceneController::instance.get();
  ASSERT_EQ(gallery.GetCurrentStickIndex(), 0);
  // Two pages on: drag leftwards by a little more than two page widths.
  ZelkPanelMakerX& strip = *gallery.panelMaker.get();
  const float pagePixels = strip.pageWidth / Canvas::UnitsPerPixel();
  DragStrip(-2.2f * pagePixels);
  ASSERT_EQ(gallery.GetCurrentStickIndex(), 2);
  TapAndSettle("BuyBtn");
  EXPECT_EQ(GlobalHelper::GetCoins(), 80);
  EXPECT_EQ(Preferences::GetString("StickUnlocked"), ",0,2,");
  StepSeconds(0.6);  // the select button pops in
  TapAndSettle("SelectBtn");
  ASSERT_EQ(world().activeSceneName(), "MainScene");
  EXPECT_EQ(Preferences::GetInt("StickId"), 2);

  TapOn(Menu("PlayBtn"));
  StepSeconds(1.0);
  PlayerController& player = *PlayerController::instance.get();
  ASSERT_FALSE(player.sticks().empty());
  for (const auto& figure : player.sticks()) {
    ASSERT_TRUE(figure);
    Object* body = figure->gameObject()->GetChild(0);
    ASSERT_GT(body->childCount(), 0);
    EXPECT_NE(body->GetChild(0)->name().find("Stick_2"), std::string::npos) << body->GetChild(0)->name();
  }
}

TEST_F(GameMenuScenes, StoreAndAboutAreReachedFromTheMenuAndLeftByTheirBackButtons) {
  for (const char* entry : {"StoreBtn", "AboutBtn"}) {
    SCOPED_TRACE(entry);
    TapOn(Menu(entry));
    Step(4);
    EXPECT_EQ(world().activeSceneName(), std::string(entry) == "StoreBtn" ? "StoreScene" : "IntroScene");
    TapAndSettle("BackBtn");
    ASSERT_EQ(world().activeSceneName(), "MainScene");
    ASSERT_TRUE(MainController::instance);
    EXPECT_TRUE(MainController::instance->panels[1]->activeSelf()) << "the menu shows";
  }
}

TEST_F(GameMenuScenes, TheResultBarsUnlockButtonOpensTheCharacters) {
  Object* unlock = FindUnder(MainController::instance->panels[4].get(), "UnlockBtn");
  ASSERT_NE(unlock, nullptr);
  MainController::instance->EnterUiState(UiState::Result);
  StepSeconds(1.0);  // the bar slides in
  TapOn(unlock);
  Step(4);
  EXPECT_EQ(world().activeSceneName(), "StickScene");
}

}  // namespace
}  // namespace vandrel::test
