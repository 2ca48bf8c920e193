/*
 * Clicks menu buttons in small test scenes and checks the scene, panels, game state, coins and
 * sounds that follow. DispatchClick plays the opening sound, then goes by the button's scene
 * target, panel index or action code; the first two end the dispatch before the action code and
 * the closing sound. Action codes are read according to the active scene. The fixture supplies the
 * scenes and the fakes for ads, games services and links, while game state, coins and preferences
 * are shared, so tests set the values they rely on before clicking.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MenusTestScene.h"
#include "platform/core/Object.h"
#include "platform/core/Preferences.h"
#include "platform/core/World.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "services/GlobalGameHelper.h"
#include "services/GlobalHelper.h"
#include "services/ScreenshotRequest.h"
#include "support/FakePeerPlay.h"

namespace vandrel {
namespace {

using test::FakePeerPlay;
using test::MenusFixture;

class BtnManagerTest : public MenusFixture {
 protected:
  // The icon is on the button's "Image" child; an empty name means that no sprite has been set.
  std::string IconOf(BtnManager* b) {
    Image* img = b->gameObject()->FindChild("Image")->GetComponent<Image>();
    return img->sprite ? img->sprite->name() : std::string();
  }
};

// The opening click of mode 1 still sounds, but the closing click of mode 2 is skipped once a
// scene target is handled: target 4 gives one click with mode 1 and none with mode 2.
TEST_F(BtnManagerTest, SceneTargetsLoadTheirSceneOrThePlaySceneAndSkipTheClosingSound) {
  struct Case {
    int target;
    int soundMode;
    const char* loaded;  // scene active after the frame
    int clicks;
  };
  const Case cases[] = {
      {4, 2, "StoreScene", 0}, {4, 1, "StoreScene", 1}, {2, 0, "StickScene", 0}, {5, -1, "IntroScene", 0},
      {3, 1, "MainScene", 1},  // no level scene in this build yet
      {42, 1, "MainScene", 1},  {42, 2, "MainScene", 0},  {6, -1, "MainScene", 0}, {99, 2, "MainScene", 0},
  };
  for (const Case& c : cases) {
    // Packs both values into one number: target 4 with mode 2 shows as 42, target 5 with mode -1
    // as 49.
    SCOPED_TRACE(c.target * 10 + c.soundMode);
    LoadMainScene();
    QuietSounds();
    // The name of the active scene cannot tell a reloaded play scene from one that was left alone,
    // so the builds are counted. Target 3 builds it once more; 42, 6 and 99 leave it standing.
    const int built = builtMainScenes;
    BtnManager* b = MakeButton("Go", panel(1));
    b->sceneTarget = c.target;
    b->soundMode = c.soundMode;
    b->actionCode = 2;  // would start a round if the action ran
    b->DispatchClick();
    EXPECT_EQ(clicks(), c.clicks);
    EXPECT_EQ(backs(), 0);
    Step();
    EXPECT_EQ(ActiveScene(), c.loaded);
    EXPECT_EQ(builtMainScenes, built + (c.target == 3 ? 1 : 0));
    if (std::string(c.loaded) == "MainScene") {
      // Still idle, which shows that action code 2 did not start a round.
      EXPECT_EQ(mc().gameState, GameState::Idle);
    }
  }
}

TEST_F(BtnManagerTest, RemovalTargetsDestroyTheButtonOrItsParentAtTheEndOfTheFrame) {
  LoadMainScene();
  // A Ref turns false once its object is destroyed, so it can be tested after the frame, when a
  // raw pointer would dangle. Target -99 removes the button alone, -100 its parent and the button
  // with it.
  Ref<Object> holder = Object::Create("Holder", panel(1));
  BtnManager* own = MakeButton("Own", holder.get());
  Ref<Object> ownObj = own->gameObject();
  own->sceneTarget = -99;
  own->DispatchClick();
  EXPECT_TRUE(ownObj);
  Step();
  EXPECT_FALSE(ownObj);
  EXPECT_TRUE(holder);

  BtnManager* child = MakeButton("Child", holder.get());
  child->sceneTarget = -100;
  child->DispatchClick();
  EXPECT_TRUE(holder);  // removed at the end of the frame
  Step();
  EXPECT_FALSE(holder);
}

TEST_F(BtnManagerTest, PanelButtonsEnterTheirStateAndNeverRunTheActionCode) {
  LoadMainScene();
  QuietSounds();
  BtnManager* b = MakeButton("Panel", panel(1));
  b->panelIndex = 1;
  b->actionCode = 2;
  b->soundMode = 2;
  b->DispatchClick();
  EXPECT_EQ(mc().currentUiState, UiState::Result);
  EXPECT_EQ(mc().gameState, GameState::Idle);
  // Sound mode 2 asks for a closing click, but a panel button returns before it.
  EXPECT_EQ(clicks(), 0);

  // Going back to the menu through panel index 0 also leaves peer mode.
  pc().peerMode = 1;
  b->panelIndex = 0;
  b->DispatchClick();
  EXPECT_EQ(pc().peerMode, 0);
  EXPECT_EQ(mc().currentUiState, UiState::Menu);
  EXPECT_FALSE(panel(0)->activeSelf());

  // The lobby entry belongs to the multiplayer layer.
  FakePeerPlay peer;
  int peerCalls = 0;
  peer.onButton = [&peerCalls](BtnManager&) {
    ++peerCalls;
    return false;
  };
  // Index 8 is handed to the multiplayer hook, and the menu state stays as it was: the button does
  // not enter the lobby by itself.
  b->panelIndex = 8;
  b->DispatchClick();
  EXPECT_EQ(peerCalls, 1);
  EXPECT_EQ(mc().currentUiState, UiState::Menu);

  // Panel index 100 closes the popup over the remembered state.
  mc().EnterUiState(UiState::Result);
  mc().ShowPanel(5);
  b->panelIndex = 100;
  b->DispatchClick();
  EXPECT_EQ(mc().currentUiState, UiState::Result);
  std::vector<int> shown;
  for (int i = 0; i < 12; ++i)
    if (panel(i)->activeSelf()) shown.push_back(i);
  // These are the panels of the result state; the popup, panel 5, is gone.
  EXPECT_EQ(shown, (std::vector<int>{0, 2, 4}));
  EXPECT_EQ(clicks(), 0);
}

// The cases share one loaded scene, so their order counts: code 80 is checked while the game is
// still idle, code 2 starts the round, and code 1 comes last because it ends that round.
TEST_F(BtnManagerTest, ActionCodesOfThePlaySceneDispatchToTheirTargets) {
  LoadMainScene();
  ads->available = true;
  struct Case {
    int code;
    std::function<void()> check;
  };
  int peerCode = 0;
  FakePeerPlay peer;
  // Records the code that reaches the multiplayer layer; 103 is the one expected to arrive there.
  peer.onButton = [&peerCode](BtnManager& btn) {
    peerCode = btn.actionCode;
    return true;
  };
  const std::vector<Case> cases = {
      {10, [this] { EXPECT_TRUE(mc().panels[5]->activeSelf()); }},
      {11, [this] { EXPECT_EQ(games->CountOf("ShowLeaderboards"), 1); }},
      {12, [] { EXPECT_EQ(GlobalHelper::screenshotRequest(), ScreenshotRequest::CaptureAndShare); }},
      {13, [this] { EXPECT_EQ(urls->opened, std::vector<std::string>{GlobalGameHelper::GetStoreUrl(0)}); }},
      {52, [this] { EXPECT_EQ(ads->CountOf("ShowRewardedVideo"), 1); }},
      {80, [this] { EXPECT_EQ(mc().gameState, GameState::Idle); }},
      {3, [this] { EXPECT_EQ(mc().currentUiState, UiState::Menu); }},
      {103, [&peerCode] { EXPECT_EQ(peerCode, 103); }},
      {2, [this] { EXPECT_EQ(mc().gameState, GameState::Running); }},
      {1, [this] {
         EXPECT_EQ(mc().gameState, GameState::Over);
         EXPECT_TRUE(mc().panels[1]->activeSelf());
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    BtnManager* b = MakeButton("Code", panel(1));
    b->actionCode = c.code;
    b->DispatchClick();
    c.check();
  }
}

TEST_F(BtnManagerTest, PopupButtonsHideThePopupAndTheRulesButtonOpensTheLobby) {
  LoadMainScene();
  FakePeerPlay peer;
  // A reference, so the check at the end reads the current count and not the value at this point.
  const int& connects = peer.connects;
  mc().EnterUiState(UiState::Menu);
  mc().ShowPopupPage(0);
  BtnManager* other = MakeButton("Ok", mc().popupPages[0].get());
  // Code 48 only hides the popup and leaves the menu state alone, unlike code 47 below, which also
  // opens the lobby.
  other->actionCode = 48;
  other->DispatchClick();
  EXPECT_FALSE(mc().popupRoot->activeSelf());
  EXPECT_EQ(mc().currentUiState, UiState::Menu);

  // The first lobby visit shows the rules; their button hides them and opens the lobby.
  mc().EnterUiState(UiState::PeerLobby);
  ASSERT_TRUE(mc().popupRoot->activeSelf());
  ASSERT_FALSE(panel(8)->activeSelf());
  BtnManager* rules = MakeButton("Rules", mc().popupPages[0].get());
  rules->actionCode = 47;
  rules->DispatchClick();
  EXPECT_FALSE(mc().popupRoot->activeSelf());
  EXPECT_TRUE(panel(8)->activeSelf());
  EXPECT_EQ(mc().currentUiState, UiState::PeerLobby);
  // One connection in all, although the lobby state was entered first and the panel opened only
  // after the rules.
  EXPECT_EQ(connects, 1);
}

TEST_F(BtnManagerTest, RestartWithHelpStartsANewRoundEvenDuringOne) {
  LoadMainScene();
  // Starts from a running round with the result state showing, a combination in which a plain
  // start would be refused.
  mc().gameState = GameState::Running;
  mc().currentUiState = UiState::Result;
  BtnManager* help = MakeButton("Help", panel(4));
  help->actionCode = 49;
  help->DispatchClick();
  // The round start only runs once the running round has been marked over.
  EXPECT_EQ(mc().gameState, GameState::Running);
  // A UI state of -1 means that a round is on and no menu state is active.
  EXPECT_EQ(mc().currentUiState, -1);
  EXPECT_TRUE(pc().helpActive);
  mc().gameState = GameState::Over;
}

// The play button has two gates. While restartReady is 0 the click does nothing; in peer mode the
// click goes to the multiplayer hook and no local round starts.
TEST_F(BtnManagerTest, PlayWaitsForTheRestartAndPeerModeGoesToTheMultiplayerLayer) {
  LoadMainScene();
  BtnManager* play = MakeButton("Play", panel(1));
  play->actionCode = 2;
  mc().restartReady = 0;
  play->DispatchClick();
  EXPECT_EQ(mc().gameState, GameState::Idle);

  mc().restartReady = 1;
  pc().peerMode = 1;
  int peerCalls = 0;
  FakePeerPlay peer;
  peer.onButton = [&peerCalls](BtnManager&) {
    ++peerCalls;
    return false;
  };
  play->DispatchClick();
  EXPECT_EQ(peerCalls, 1);
  EXPECT_EQ(mc().gameState, GameState::Idle);
}

// The dispatcher goes by the scene that holds the button: code 0 is the back button of the level
// scene only; elsewhere it falls through to the closing sound.
TEST_F(BtnManagerTest, EachSceneRunsOnlyItsOwnBlock) {
  // An empty scene under this name is enough, because the dispatcher looks only at the name of the
  // active scene.
  world().RegisterScene("LevelScene", [] {});
  LoadMainScene();  // the kept sound manager counts the sounds in every scene
  for (const char* scene : {"IntroScene", "StickScene", "StoreScene"}) {
    SCOPED_TRACE(scene);
    LoadSceneNow(scene);
    QuietSounds();
    BtnManager* b = MakeButton("Zero");
    b->soundMode = 2;
    b->DispatchClick();
    EXPECT_EQ(clicks(), 1);
    EXPECT_EQ(backs(), 0);
    // The mode is unchanged here, whereas the level scene's back button switches it to -1 and so
    // plays the back sound in place of the closing click.
    EXPECT_EQ(b->soundMode, 2);
  }
  LoadSceneNow("LevelScene");
  QuietSounds();
  BtnManager* back = MakeButton("Back");
  back->soundMode = 2;
  back->DispatchClick();
  EXPECT_EQ(clicks(), 0);
  EXPECT_EQ(backs(), 1);
  EXPECT_EQ(back->soundMode, -1);
}

TEST_F(BtnManagerTest, SoundModesPlayBeforeAfterOrTheBackSound) {
  LoadMainScene();
  struct Case {
    int mode;
    int clicks;
    int backs;
  };
  // Mode 1 clicks before the action and mode 2 after it, so each counts one click; -1 plays the
  // back sound instead. 0 and the unknown mode 7 are silent.
  for (const Case& c : {Case{1, 1, 0}, Case{2, 1, 0}, Case{-1, 0, 1}, Case{0, 0, 0}, Case{7, 0, 0}}) {
    SCOPED_TRACE(c.mode);
    QuietSounds();
    BtnManager* b = MakeButton("Quiet", panel(1));
    b->actionCode = 3;  // nothing in the play scene
    b->soundMode = c.mode;
    b->DispatchClick();
    EXPECT_EQ(clicks(), c.clicks);
    EXPECT_EQ(backs(), c.backs);
  }
  // Clicks keep to the sound manager's limit of copies playing at once.
  QuietSounds();
  BtnManager* b = MakeButton("Busy", panel(1));
  b->actionCode = 3;
  // No frame passes between the clicks, so the earlier copies are still playing and the three
  // extra ones are refused.
  for (int i = 0; i < sound().maxSimultaneous + 3; ++i) b->DispatchClick();
  EXPECT_EQ(clicks(), sound().maxSimultaneous);
}

TEST_F(BtnManagerTest, SoundIconIsSetAtStartOnlyInThePlayScene) {
  LoadSceneNow("StoreScene");
  BtnManager* b = MakeButton("Sound");
  b->actionCode = 15;
  // The frame lets the button start, so an empty icon means that the start code left it alone and
  // not that it has yet to run.
  Step();
  EXPECT_EQ(IconOf(b), "");
}

// With music available the setting goes from 0 to -1 (music off), then 1 (all off), then back to
// 0. With music mode 0 the step to -1 is left out, so the cycle has two stages.
TEST_F(BtnManagerTest, SoundButtonCyclesTheSettingAndItsIcon) {
  struct Stage {
    int setting;
    const char* icon;
    int clicks;
  };
  struct Case {
    int musicMode;
    std::vector<Stage> steps;
  };
  const Case cases[] = {
      {1, {{-1, "MusicOff", 1}, {1, "SoundOff", 0}, {0, "SoundOn", 1}}},
      {0, {{1, "SoundOff", 0}, {0, "SoundOn", 1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.musicMode);
    LoadMainScene();
    sound().musicMode = c.musicMode;
    sound().soundSetting = 0;
    BtnManager* b = MakeButton("Sound", panel(1));
    b->actionCode = 15;
    // The button's own sound is off, so the clicks counted below come from the sound action
    // itself. They are heard at -1 and 0 but not at 1, where sound is off.
    b->soundMode = 0;
    Step();
    EXPECT_EQ(IconOf(b), std::string(BtnManager::kSpritePrefix) + "SoundOn");
    // Music has to be playing first, or the checks below could not see it stop and resume.
    if (c.musicMode >= 1) sound().PlayMusic(sound().menuMusic, true);
    for (const Stage& s : c.steps) {
      QuietSounds();
      b->DispatchClick();
      EXPECT_EQ(sound().soundSetting, s.setting);
      // The default of 99 is no valid setting, so a value that was never stored cannot pass for a
      // stored one.
      EXPECT_EQ(Preferences::GetInt("Sound", 99), s.setting);
      EXPECT_EQ(IconOf(b), std::string(BtnManager::kSpritePrefix) + s.icon);
      EXPECT_EQ(clicks(), s.clicks);
      // The source is muted only at 1. At -1 the music is stopped without being muted, which is
      // why both are checked.
      EXPECT_EQ(sound().musicSource->mute, s.setting == 1);
      if (c.musicMode >= 1) {
        EXPECT_EQ(sound().IsMusicPlaying(), s.setting == 0);
      }
    }
  }
}

// The price is 15: a balance of 15 drops to 0 and the round goes on, while 14 stays untouched and
// the result is shown.
TEST_F(BtnManagerTest, PayingCoinsContinuesWithExactlyTheContinuePrice) {
  struct Case {
    int coins;
    int balanceAfter;
    int gameState;
    int uiState;
  };
  for (const Case& c : {Case{15, 0, GameState::Running, -1}, Case{14, 14, GameState::Over, UiState::Result}}) {
    SCOPED_TRACE(c.coins);
    LoadMainScene();
    // Adding the difference sets an exact balance whatever was there before: with 40 coins and a
    // target of 15 it adds -25.
    GlobalHelper::AddCoins(c.coins - GlobalHelper::GetCoins());
    mc().gameState = GameState::Over;
    mc().EnterUiState(UiState::ContinueOffer);
    BtnManager* pay = MakeButton("Pay", panel(3));
    pay->actionCode = 22;
    pay->DispatchClick();
    EXPECT_EQ(GlobalHelper::GetCoins(), c.balanceAfter);
    EXPECT_EQ(mc().gameState, c.gameState);
    EXPECT_EQ(mc().currentUiState, c.uiState);
    // The countdown was stopped with the click: it never ends the offer later.
    StepSeconds(6.0);
    EXPECT_EQ(mc().currentUiState, c.uiState);
  }
}

TEST_F(BtnManagerTest, DecliningEndsTheOfferAtOnce) {
  LoadMainScene();
  mc().gameState = GameState::Over;
  mc().EnterUiState(UiState::ContinueOffer);
  // Tweens on the two continue images' transforms stop where they stand.
  Transform* countdown = mc().continueCountdownImage->transform();
  Transform* secondary = mc().secondaryContinueImage->transform();
  TweenLocalScale(countdown, 2.0f, 1.0f);
  TweenLocalScale(secondary, 2.0f, 1.0f);
  // Five frames bring the one-second tweens partway, so there is movement left to stop.
  Step(5);
  const float countdownScale = countdown->localScale().x;
  const float secondaryScale = secondary->localScale().x;
  // Confirms that the tween had moved; otherwise an unchanged scale at the end would prove
  // nothing.
  ASSERT_GT(countdownScale, 1.0f);
  BtnManager* no = MakeButton("No", panel(3));
  no->actionCode = 20;
  no->DispatchClick();
  EXPECT_EQ(mc().currentUiState, UiState::Result);
  // Half a second more would have moved running tweens further, so equal scales mean that the
  // click stopped them.
  StepSeconds(0.5);
  EXPECT_FLOAT_EQ(countdown->localScale().x, countdownScale);
  EXPECT_FLOAT_EQ(secondary->localScale().x, secondaryScale);
}

TEST_F(BtnManagerTest, ContinueVideoOnTheDeviceContinuesWhenWatchedAndShowsTheResultWhenLeft) {
  for (bool watched : {true, false}) {
    SCOPED_TRACE(watched);
    LoadMainScene();
    ads->available = true;
    mc().gameState = GameState::Over;
    mc().EnterUiState(UiState::ContinueOffer);
    // Uses the scene's own button and first confirms that it carries code 21, so the test also
    // covers how the scene is set up.
    BtnManager* video = firstContinue()->GetComponent<BtnManager>();
    ASSERT_EQ(video->actionCode, 21);
    video->DispatchClick();
    ASSERT_GE(ads->CountOf("ShowRewardedVideo"), 1);
    EXPECT_EQ(mc().currentUiState, UiState::ContinueOffer);
    StepSeconds(6.0);  // the countdown no longer runs while the video plays
    EXPECT_EQ(mc().currentUiState, UiState::ContinueOffer);
    // The ad's result event decides the outcome. Until it is delivered the offer stays open; a
    // completed video resumes the round and an incomplete one leads to the result.
    ads->Deliver(watched ? "incentivized_result_complete" : "incentivized_result_incomplete");
    Step();
    EXPECT_EQ(mc().gameState, watched ? GameState::Running : GameState::Over);
    EXPECT_EQ(mc().currentUiState, watched ? -1 : UiState::Result);
    mc().gameState = GameState::Over;
  }
}

// Runs the same scenes as if in the editor. The platform is part of the settings handed to the
// base constructor, and the helper is static because it is called before the fixture object is
// complete.
class BtnManagerEditorTest : public MenusFixture {
 protected:
  static WorldSettings Editor() {
    WorldSettings s;
    s.platform = RuntimePlatform::Editor;
    return s;
  }
  BtnManagerEditorTest() : MenusFixture(Editor()) {}
};

TEST_F(BtnManagerEditorTest, ContinueVideoInTheEditorContinuesAtOnce) {
  LoadMainScene();
  mc().gameState = GameState::Over;
  mc().EnterUiState(UiState::ContinueOffer);
  BtnManager* video = firstContinue()->GetComponent<BtnManager>();
  ASSERT_EQ(video->actionCode, 21);
  video->DispatchClick();
  // Checked without a frame step or an ad event: in the editor the click itself resumes the round.
  EXPECT_EQ(mc().gameState, GameState::Running);
  EXPECT_EQ(mc().currentUiState, -1);
}

// In world 0 a hint is free at level 4, and at level 5 the same button opens the shop. The
// button's sound mode is rewritten on each path, which is how the handler decides whether a
// closing click follows.
TEST_F(BtnManagerTest, HintButtonUsesAFreeHintEarlyAndOpensTheShopLater) {
  LoadMainScene();
  PlayerController::world = 0;
  BtnManager* hint = pc().hintButton->GetComponent<BtnManager>();
  hint->actionCode = 50;
  hint->soundMode = 1;

  // No round running: nothing but the opening click, and the button is silent from now on.
  QuietSounds();
  hint->DispatchClick();
  EXPECT_EQ(hint->soundMode, 0);
  EXPECT_EQ(clicks(), 1);
  EXPECT_EQ(PlayerController::hintUsed, 0);

  mc().gameState = GameState::Running;
  PlayerController::level = 4;
  QuietSounds();
  hint->DispatchClick();
  EXPECT_EQ(PlayerController::hintUsed, 1);
  EXPECT_TRUE(pc().helpActive);
  // The stock of bought hints stays at zero, so the hint was free and not taken from it.
  EXPECT_EQ(Preferences::GetInt("HintTotal", 0), 0);
  EXPECT_EQ(hint->soundMode, 2);
  // The click before left the mode at 0, so this sound shows that the handler set it to 2 in time
  // for the closing step.
  EXPECT_EQ(clicks(), 1);  // the closing click

  PlayerController::level = 5;
  // Resets the use made at level 4, so that a used-up hint cannot be the reason the shop opens.
  PlayerController::hintUsed = 0;
  pc().hintShopPanel->SetActive(false);
  mc().HidePanel(0);
  QuietSounds();
  hint->DispatchClick();
  EXPECT_TRUE(panel(0)->activeSelf());
  EXPECT_EQ(clicks(), 0);
  EXPECT_EQ(hint->soundMode, 0);
  EXPECT_TRUE(pc().hintShopPanel->activeSelf());
  EXPECT_EQ(PlayerController::hintUsed, 0);
  EXPECT_EQ(pc().hintCoinsImage->color.g, Color::gray().g);  // no coins
  EXPECT_EQ(pc().hintAdImage->color.g, Color::gray().g);     // no video

  // With the shop open the button closes it, restores the round's panels and shows the help panel.
  mc().currentUiState = -1;
  mc().ShowPanel(5);
  hint->DispatchClick();
  EXPECT_FALSE(pc().hintShopPanel->activeSelf());
  EXPECT_TRUE(panel(7)->activeSelf());
  EXPECT_FALSE(panel(5)->activeSelf());
  EXPECT_TRUE(panel(2)->activeSelf());
  mc().gameState = GameState::Over;
}

TEST_F(BtnManagerTest, HintShopColoursItsOptionsByWhatCanPay) {
  LoadMainScene();
  PlayerController::world = 1;
  mc().gameState = GameState::Running;
  ads->available = true;
  // Gives exactly the price, the smallest balance with which the coin option must still be shown
  // as payable.
  GlobalHelper::AddCoins(PlayerController::hintPackPrice - GlobalHelper::GetCoins());
  BtnManager* hint = pc().hintButton->GetComponent<BtnManager>();
  hint->actionCode = 50;
  pc().hintShopPanel->SetActive(false);
  hint->DispatchClick();
  ASSERT_TRUE(pc().hintShopPanel->activeSelf());
  EXPECT_EQ(pc().hintCoinsImage->color, mc().buttonColors[1]);
  EXPECT_EQ(pc().hintAdImage->color, mc().buttonColors[0]);
  mc().gameState = GameState::Over;
}

// A pack costs 10 coins and adds 5 hints. From 19 coins 9 remain, too few for another pack, so the
// option turns grey; from 20 the remaining 10 still suffice. With 9 nothing is bought, and the
// option is greyed all the same.
TEST_F(BtnManagerTest, HintPackForCoinsGreysTheOptionWhenTheRestIsTooLittle) {
  struct Case {
    int coins;
    int balance;
    int hints;
    bool grey;
  };
  for (const Case& c : {Case{19, 9, 5, true}, Case{20, 10, 5, false}, Case{9, 9, 0, true}}) {
    SCOPED_TRACE(c.coins);
    LoadMainScene();
    Preferences::SetInt("HintTotal", 0);
    GlobalHelper::AddCoins(c.coins - GlobalHelper::GetCoins());
    // Green serves as a marker: if it is still there after the click, the handler left the
    // option's colour alone.
    pc().hintCoinsImage->color = Color::green();
    BtnManager* pack = MakeButton("Pack", pc().hintShopPanel.get());
    pack->actionCode = 51;
    pack->DispatchClick();
    EXPECT_EQ(GlobalHelper::GetCoins(), c.balance);
    EXPECT_EQ(Preferences::GetInt("HintTotal", 0), c.hints);
    EXPECT_EQ(pc().hintCoinsImage->color.g, c.grey ? Color::gray().g : Color::green().g);
  }
}

TEST_F(BtnManagerTest, LanguageButtonsSetTheirLanguageAndCloseThePopup) {
  LoadMainScene();
  I18N* i18n = I18N::GetInstance();
  ASSERT_NE(i18n, nullptr);
  // Language buttons use code 600 plus an index into this list. 601 therefore picks DE, while 602
  // points past the two entries and must do nothing, not even play the closing click.
  i18n->availableLanguages = {GameLanguage::EN, GameLanguage::DE};
  i18n->SetLanguage(GameLanguage::EN);
  // Entering the menu first gives the popup a state to return to, which is why panel 1 shows again
  // at the end.
  mc().EnterUiState(UiState::Menu);
  mc().EnterUiState(UiState::LanguageList);
  ASSERT_TRUE(panel(6)->activeSelf());

  QuietSounds();
  BtnManager* outside = MakeButton("Far", panel(6));
  outside->actionCode = 602;
  outside->soundMode = 2;
  outside->DispatchClick();
  EXPECT_EQ(i18n->_gameLang, GameLanguage::EN);
  EXPECT_TRUE(panel(6)->activeSelf());
  EXPECT_EQ(clicks(), 0);

  BtnManager* de = MakeButton("De", panel(6));
  de->actionCode = 601;
  de->soundMode = 2;
  de->DispatchClick();
  EXPECT_EQ(i18n->_gameLang, GameLanguage::DE);
  EXPECT_EQ(Preferences::GetString("game_language"), "DE");
  EXPECT_FALSE(panel(6)->activeSelf());
  EXPECT_TRUE(panel(1)->activeSelf());
  EXPECT_EQ(clicks(), 1);
}

// What comes back depends on the UI state under the popup: the result state restores panels 0, 2
// and 4, and the round state of -1 restores 0 and 2. The popup's own panel is hidden in both
// cases.
TEST_F(BtnManagerTest, ClosingThePopupRestoresTheRoundOrTheRememberedState) {
  LoadMainScene();
  mc().EnterUiState(UiState::Result);
  mc().ShowPanel(5);
  BtnManager::ClosePopup();
  std::vector<int> shown;
  for (int i = 0; i < 12; ++i)
    if (panel(i)->activeSelf()) shown.push_back(i);
  EXPECT_EQ(shown, (std::vector<int>{0, 2, 4}));

  mc().currentUiState = -1;
  mc().ShowPanel(7);
  BtnManager::ClosePopup();
  shown.clear();
  for (int i = 0; i < 12; ++i)
    if (panel(i)->activeSelf()) shown.push_back(i);
  EXPECT_EQ(shown, (std::vector<int>{0, 2}));
}

TEST_F(BtnManagerTest, ShareAsksForACaptureAndEndsOnTheNextFrame) {
  LoadMainScene();
  GlobalHelper::screenshotRequest() = ScreenshotRequest::None;
  BtnManager* share = MakeButton("Share", panel(1));
  share->actionCode = 12;
  share->DispatchClick();
  EXPECT_EQ(GlobalHelper::screenshotRequest(), ScreenshotRequest::CaptureAndShare);
  // Cleared by hand, as the capture would do it. If the request is still None after three more
  // frames, the share action has not asked a second time.
  GlobalHelper::screenshotRequest() = ScreenshotRequest::None;
  Step(3);
  EXPECT_EQ(GlobalHelper::screenshotRequest(), ScreenshotRequest::None);
}

TEST_F(BtnManagerTest, AClickOnTheButtonControlDispatches) {
  LoadMainScene();
  BtnManager* b = MakeButton("Overlay", panel(1));
  b->actionCode = 10;
  Step();  // start: the listener is added
  // The component fills in its own button reference at start; the click then goes through the
  // control's listener and not straight to DispatchClick.
  EXPECT_EQ(b->button.get(), b->GetComponent<Button>());
  b->button->Click();
  EXPECT_TRUE(panel(5)->activeSelf());
}

}  // namespace
}  // namespace vandrel
