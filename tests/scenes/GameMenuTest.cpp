/*
 * Boots the game and works its menu through screen taps, then reads the result from the
 * controller's panels, its states, the captions and the sound manager. The panels are addressed by
 * index: 1 is the menu, 0 and 2 belong to the round, 6 holds the languages, 7 the help and 8 the
 * lobby. Most steps follow a player's path, so each test relies on SetUp having waited until the
 * loading panel no longer covers the menu.
 */
#include <gtest/gtest.h>

#include <string>

#include "GameSceneFixture.h"
#include "menus/LoadSceneManager.h"
#include "platform/core/Preferences.h"
#include "platform/ui/Image.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"
#include "play/MainController.h"
#include "play/PlayerController.h"
#include "services/SoundManager.h"
#include "services/SoundSetting.h"

namespace vandrel::test {
namespace {

// The menu as a player uses it, by taps on the screen after booting.
class GameMenu : public GameSceneFixture {
 protected:
  void SetUp() override {
    ASSERT_TRUE(Boot());
    // The instance is tested first because the condition may be polled before the loader exists.
    // The assertion stops a test here if loading never finishes, instead of letting its taps fall
    // on the wrong screen.
    ASSERT_TRUE(host().StepUntil([] { return LoadSceneManager::instance && !LoadSceneManager::instance->loadingPanel; }, 600));
    // The loading panel slides away over the menu and is gone after 2 s.
    StepSeconds(2.5);
  }
  MainController& main() { return *MainController::instance.get(); }
  // Searches under the menu panel only, so an element of the same name on another panel is not
  // picked up.
  Object* Menu(const std::string& name) { return FindUnder(main().panels[1].get(), name); }
  // A button without a caption gives an empty string, so the comparison fails with a readable
  // message instead of a null dereference.
  std::string Caption(const std::string& button) {
    Object* caption = FindUnder(Menu(button), "Text");
    return caption ? caption->GetComponent<Text>()->text : std::string();
  }
};

TEST_F(GameMenu, ALanguageFromTheListRetitlesTheMenu) {
  ASSERT_EQ(Caption("PlayBtn"), "Play");
  TapOn(Menu("LanguageBtn"));
  ASSERT_TRUE(main().panels[6]->activeSelf());
  Object* german = nullptr;
  for (int i = 0; i < main().panels[6]->childCount(); ++i) {
    Object* b = main().panels[6]->GetChild(i);
    // The language buttons share a name part, so the one wanted is told apart by its caption.
    if (b->name().find("LangBtn") != std::string::npos && b->GetComponentInChildren<Text>()->text == "Deutsch") german = b;
  }
  ASSERT_NE(german, nullptr);
  TapOn(german);
  Step();
  EXPECT_FALSE(main().panels[6]->activeSelf());
  EXPECT_TRUE(main().panels[1]->activeSelf());
  // The captions are read afresh, from the same buttons as before, so the open menu must have been
  // retitled without a reload.
  EXPECT_EQ(Caption("PlayBtn"), "Spielen");
  EXPECT_EQ(Caption("WorldsBtn"), "Welten");
}

TEST_F(GameMenu, TheSoundButtonStepsThroughItsSettingsAndShowsEach) {
  Object* sound = Menu("SoundBtn");
  ASSERT_NE(sound, nullptr);
  Image* icon = sound->FindChild("Image")->GetComponent<Image>();
  // Looks at the icon's sprite at each call, so it follows the taps; an icon without a sprite
  // gives an empty name.
  const auto shown = [&] { return icon->sprite ? icon->sprite->name() : std::string(); };
  EXPECT_NE(shown().find("SoundOn"), std::string::npos) << shown();
  SoundManager& manager = *SoundManager::instance;
  EXPECT_TRUE(manager.IsMusicPlaying()) << "the menu plays its track";
  // The three arrays run in step: entry i is what tap i + 1 must lead to. Starting from all on,
  // the taps give music off, all off and all on again, with music playing only in the last.
  const int expected[] = {SoundSetting::MusicOff, SoundSetting::AllOff, SoundSetting::AllOn};
  const char* sprites[] = {"MusicOff", "SoundOff", "SoundOn"};
  const bool music[] = {false, false, true};
  for (int i = 0; i < 3; ++i) {
    TapOn(sound);
    EXPECT_EQ(manager.soundSetting, expected[i]) << i;
    // The stored value must follow each tap, not just the last one.
    EXPECT_EQ(Preferences::GetInt(SoundManager::soundSettingKey), expected[i]) << i;
    EXPECT_NE(shown().find(sprites[i]), std::string::npos) << shown();
    EXPECT_EQ(manager.IsMusicPlaying(), music[i]) << i;
  }
  // Once the cycle is back at all on, the source must still hold the menu's track.
  EXPECT_EQ(manager.musicSource->clip, manager.menuMusic.clip);
}

TEST_F(GameMenu, QuitLeavesTheRoundForTheMenuAndPlayStartsAFreshOne) {
  TapOn(Menu("PlayBtn"));
  ASSERT_EQ(main().gameState, GameState::Running);
  // The first round of a run opens the help; a touch puts it away.
  ASSERT_TRUE(main().panels[7]->activeSelf());
  // The help has to go first, or it would still lie over the round when Quit is tapped.
  host().Tap(ScreenPointOf(main().panels[7].get()));
  EXPECT_FALSE(main().panels[7]->activeSelf());
  StepSeconds(2);
  Object* quit = FindUnder(main().panels[2].get(), "QuitBtn");
  ASSERT_NE(quit, nullptr);
  TapOn(quit);
  // Quitting ends the round but goes straight to the menu: the game state is Over while the
  // interface state is Menu, and panel 0 is hidden until the next round.
  EXPECT_EQ(main().gameState, GameState::Over);
  EXPECT_EQ(main().currentUiState, UiState::Menu);
  EXPECT_TRUE(main().panels[1]->activeSelf());
  EXPECT_FALSE(main().panels[0]->activeSelf());

  TapOn(Menu("PlayBtn"));
  EXPECT_EQ(main().gameState, GameState::Running);
  // The full stock of 20 shows that the second Play started a new round and did not resume the one
  // that was left.
  EXPECT_EQ(PlayerController::instance->sticksLeft, 20);
  EXPECT_TRUE(main().panels[0]->activeSelf());
}

TEST_F(GameMenu, TheFirstLobbyVisitShowsTheRulesWithTheMarginAndOkOpensTheLobby) {
  // What the multiplayer button (98) enters; the button's own code comes with the peer block.
  main().EnterUiState(UiState::PeerLobby);
  Step();
  ASSERT_TRUE(main().popupRoot->activeSelf());
  // The lobby panel stays hidden behind the rules until OK is tapped, although the state entered
  // is already PeerLobby.
  EXPECT_FALSE(main().panels[8]->activeSelf());
  Object* page = main().popupPages[0].get();
  ASSERT_TRUE(page->activeSelf());
  const std::string rules = page->FindChild("Text")->GetComponent<Text>()->text;
  // A margin of 3: four points ahead win.
  EXPECT_EQ(rules.find('@'), std::string::npos) << rules;
  // The number shown is the margin plus one, 3 + 1 = 4, and no '@' may remain in the text.
  EXPECT_NE(rules.find("Get 4 points ahead"), std::string::npos) << rules;

  TapOn(FindUnder(page, "OkBtn"));
  Step();
  EXPECT_FALSE(main().popupRoot->activeSelf());
  EXPECT_TRUE(main().panels[8]->activeSelf());
  EXPECT_EQ(main().currentUiState, UiState::PeerLobby);
}

}  // namespace
}  // namespace vandrel::test
