/*
 * Drives MainController through EnterUiState and checks what a state change brings with it: which
 * panels show, coins for play time, result texts, the continue offer, music and colours.
 * Overlay-like states leave currentUiState at the state below them, and much of the behaviour
 * hangs on that remembered value. Delayed effects are checked by stepping time to just before and
 * just after they are due. Several values, such as playTimeAccumulator, themeIndex and
 * PlayerController::world, are static and are set directly by the tests that need them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "MainControllerScene.h"
#include "platform/core/Object.h"
#include "platform/core/Preferences.h"
#include "platform/core/World.h"
#include "platform/services/PlatformServices.h"
#include "platform/services/fakes/FakeGameServices.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/RectTransform.h"
#include "services/MusicMode.h"
#include "services/SoundManager.h"
#include "services/SoundSetting.h"
#include "play/MainSceneController.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "services/GlobalGameHelper.h"
#include "services/GlobalHelper.h"
#include "services/GlobalMarketHelper.h"
#include "services/GooglePlayGamesService.h"
#include "services/ServicesMode.h"
#include "support/FakePeerPlay.h"

namespace vandrel {
namespace {

using test::FakePeerPlay;
using test::MainControllerFixture;

class MainControllerTest : public MainControllerFixture {
 protected:
  // Gives null once the clone has removed itself, which is how the tests tell that no popup is up.
  Object* CoinPopup() { return panel(0)->FindChild("CoinGain (Clone)"); }
  // A state that shows panel 0 alone: it pays the play-time coins and nothing else.
  void PlainStateChange() { mc().EnterUiState(3); }
};

TEST_F(MainControllerTest, PlayTimePaysOneCoinPerFullTenSecondsAndCarriesTheRest) {
  LoadUi();
  // The accessor returns a reference, so the test writes the seconds directly. 25 s pay 2 coins
  // and leave 5 s. The 5 s added further down bring that to 10 s, which pays 1 more and leaves
  // nothing.
  MainController::playTimeAccumulator() = 25.0f;
  PlainStateChange();
  EXPECT_EQ(GlobalHelper::GetCoins(), 2);
  EXPECT_FLOAT_EQ(MainController::playTimeAccumulator(), 5.0f);
  EXPECT_EQ(mc().coinText->text, "C02");
  ASSERT_NE(CoinPopup(), nullptr);
  EXPECT_EQ(CoinPopup()->GetComponent<Text>()->text, "+2");
  StepSeconds(2.6);
  EXPECT_EQ(CoinPopup(), nullptr);

  MainController::playTimeAccumulator() += 5.0f;
  PlainStateChange();
  EXPECT_EQ(GlobalHelper::GetCoins(), 3);
  EXPECT_FLOAT_EQ(MainController::playTimeAccumulator(), 0.0f);
  EXPECT_EQ(CoinPopup()->GetComponent<Text>()->text, "+1");
  StepSeconds(2.6);

  // Below ten seconds only the label is refreshed.
  MainController::playTimeAccumulator() = 9.9f;
  // 3 coins held plus 4 make 7. The label must show them although this state change pays nothing,
  // so its refresh may not depend on a payment.
  GlobalHelper::AddCoins(4);
  PlainStateChange();
  EXPECT_EQ(GlobalHelper::GetCoins(), 7);
  EXPECT_EQ(mc().coinText->text, "C07");
  EXPECT_EQ(CoinPopup(), nullptr);
}

TEST_F(MainControllerTest, PlayTimeCountsOnlyWhileARoundRuns) {
  LoadUi();
  // Fifty frames of 0.02 s make one second, which is what the running round counts below.
  Step(50);
  EXPECT_FLOAT_EQ(MainController::playTimeAccumulator(), 0.0f);
  mc().gameState = GameState::Running;
  Step(50);
  EXPECT_NEAR(MainController::playTimeAccumulator(), 1.0f, 1e-3f);

  // A peer round counts only while the match itself runs.
  mc().gameState = GameState::Running;
  pc().peerMode = 1;
  MainController::playTimeAccumulator() = 0;
  // Peer mode is on but no match is running, so these ten frames add nothing although the game
  // state is Running.
  Step(10);
  EXPECT_FLOAT_EQ(MainController::playTimeAccumulator(), 0.0f);
  FakePeerPlay peer;
  // Phase 1 is the running match: ten frames now add 10 * 0.02 = 0.2 s.
  peer.phase = 1;
  Step(10);
  EXPECT_NEAR(MainController::playTimeAccumulator(), 0.2f, 1e-3f);
  mc().gameState = GameState::Over;
}

TEST_F(MainControllerTest, RoomMatchPaysWithoutThePopupAndQuickMatchShowsIt) {
  LoadUi();
  pc().peerMode = 1;
  FakePeerPlay peer;
  // A reference into the fake, so the change further down switches the same match from room to
  // quick.
  bool& room = peer.room;
  room = true;
  MainController::playTimeAccumulator() = 10.0f;
  PlainStateChange();
  EXPECT_EQ(GlobalHelper::GetCoins(), 1);
  EXPECT_EQ(CoinPopup(), nullptr);

  room = false;
  MainController::playTimeAccumulator() = 10.0f;
  PlainStateChange();
  EXPECT_EQ(GlobalHelper::GetCoins(), 2);
  EXPECT_NE(CoinPopup(), nullptr);
}

TEST_F(MainControllerTest, StatesShowTheirPanelsAndTheOverlayLiesOverTheRememberedOne) {
  LoadUi();
  struct Case {
    int base;
    std::vector<int> baseShown;
    std::vector<int> withOverlay;
  };
  // Under the overlay, the menu and the result keep all their panels, while the other states
  // shrink to panel 0. The continue offer, for example, goes from {0, 2, 3} to {0, 5}.
  const Case cases[] = {
      {UiState::Menu, {1}, {1, 5}},
      {UiState::Result, {0, 2, 4}, {0, 2, 4, 5}},
      {UiState::ContinueOffer, {0, 2, 3}, {0, 5}},
      {UiState::RoomJoin, {0, 9}, {0, 5}},
      {4, {0}, {0, 5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.base);
    mc().EnterUiState(c.base);
    EXPECT_EQ(ShownPanels(), c.baseShown);
    EXPECT_EQ(mc().currentUiState, c.base);
    mc().EnterUiState(UiState::Overlay);
    EXPECT_EQ(ShownPanels(), c.withOverlay);
    // The overlay is not remembered, so the state below it is still known when the overlay closes.
    EXPECT_EQ(mc().currentUiState, c.base);
  }
  // The language list and state 7 lie over the remembered state too.
  mc().EnterUiState(UiState::Result);
  for (int over : {static_cast<int>(UiState::LanguageList), 7}) {
    SCOPED_TRACE(over);
    mc().EnterUiState(over);
    EXPECT_EQ(mc().currentUiState, UiState::Result);
  }
}

// The three numbers go in as the stored high score, the round before and the round just ended. The
// three strings are the label texts expected on the result screen.
struct RecordCase {
  int storedHigh;
  int earlierRound;
  int score;
  const char* high;
  const char* best;
  const char* record;
};

class ResultRecordTest : public MainControllerFixture, public ::testing::WithParamInterface<RecordCase> {};

TEST_P(ResultRecordTest, EndlessResultTextsFollowTheScoresAtRoundStart) {
  const RecordCase& c = GetParam();
  LoadUi();
  // Must come before the first Reset. The second Reset closes the earlier round, so that its score
  // counts towards the bests that the last round is measured against.
  Preferences::SetInt("HIGHSCORE", c.storedHigh);
  scores().Reset();
  scores().AddScore(c.earlierRound);
  scores().Reset();
  scores().AddScore(c.score);
  // Stale text, so the cases that expect an empty record show that the label is cleared and not
  // just left alone.
  mc().resultRecordText->text = "from an earlier round";
  mc().EnterUiState(UiState::Result);
  EXPECT_TRUE(mc().endlessResultGroup->activeSelf());
  EXPECT_FALSE(mc().levelResultGroup->activeSelf());
  EXPECT_EQ(mc().resultHighScoreText->text, c.high);
  EXPECT_EQ(mc().resultSessionBestText->text, c.best);
  EXPECT_EQ(mc().resultRecordText->text, c.record);
}

// The labels show the bests as they stood when the round began. With 5 stored, the earlier 10
// raises both to 10, so a 30 still reads "010" but is a new high score. Equalling a best is not
// beating it: 30 against a stored 30 is only the session's best, and 10 against an earlier 10
// gives no record text.
INSTANTIATE_TEST_SUITE_P(Scores, ResultRecordTest,
                         ::testing::Values(RecordCase{50, 10, 20, "050", "010", "Best this session!"},
                                           RecordCase{5, 10, 30, "010", "010", "New high score!"},
                                           RecordCase{30, 10, 30, "030", "010", "Best this session!"},
                                           RecordCase{50, 10, 5, "050", "010", ""},
                                           RecordCase{50, 10, 10, "050", "010", ""}));

TEST_F(MainControllerTest, RoomMatchResultShowsTheSessionCounters) {
  LoadUi();
  pc().peerMode = 1;
  FakePeerPlay peer;
  peer.room = true;
  peer.played = 7;
  peer.wins = 3;
  PlayerController::world = 1;  // a peer round is never a level result
  mc().EnterUiState(UiState::Result);
  EXPECT_TRUE(mc().endlessResultGroup->activeSelf());
  EXPECT_FALSE(mc().levelResultGroup->activeSelf());
  // In a room match the two score labels are reused: matches played go where the high score stood
  // and wins where the session best stood.
  EXPECT_EQ(mc().resultHighScoreText->text, "007");
  EXPECT_EQ(mc().resultSessionBestText->text, "003");
}

TEST_F(MainControllerTest, ResultTwiceInARowReportsAndCountsOnce) {
  auto games = std::make_shared<FakeGameServices>();
  PlatformServices::Current().SetGames(games);
  LoadUi();
  // Service mode and sign-in are both set by hand, so that the score is reported to the fake and
  // can be counted there.
  GlobalMarketHelper::servicesMode() = ServicesMode::GooglePlayGames;
  GooglePlayGamesService::signedIn() = true;
  scores().Reset();
  scores().AddScore(12);
  const int playsBefore = GlobalHelper::GetPlayTimes();
  mc().EnterUiState(UiState::Result);
  // Already in the result state, so this entry neither reports nor counts. Without that check a
  // repeated call would count one game twice.
  mc().EnterUiState(UiState::Result);
  EXPECT_EQ(GlobalHelper::GetPlayTimes(), playsBefore + 1);
  ASSERT_EQ(games->reports.size(), 1u);
  EXPECT_EQ(games->reports[0].score, 12);

  // A score that only equals the best since launch is not reported, but the game still counts.
  scores().Reset();
  scores().AddScore(12);
  // Leaving for the menu makes the next result a new one. It raises the play count again, but 12
  // does not beat the 12 already reached, so there is still one report.
  mc().EnterUiState(UiState::Menu);
  mc().EnterUiState(UiState::Result);
  EXPECT_EQ(games->reports.size(), 1u);
  EXPECT_EQ(GlobalHelper::GetPlayTimes(), playsBefore + 2);
}

TEST_F(MainControllerTest, LevelResultShowsTheUpperCaseOutcomeInItsColour) {
  LoadUi();
  mc().levelWonColor = Color::green();
  mc().levelLostColor = Color::red();
  PlayerController::world = 1;
  for (int won : {1, 0}) {
    SCOPED_TRACE(won);
    pc().levelWon = won;
    // Goes through the menu so that the second pass enters the result afresh, not from the result
    // of the first.
    mc().EnterUiState(UiState::Menu);
    mc().EnterUiState(UiState::Result);
    EXPECT_FALSE(mc().endlessResultGroup->activeSelf());
    EXPECT_TRUE(mc().levelResultGroup->activeSelf());
    EXPECT_FALSE(pc().scoreText->gameObject()->activeSelf());
    EXPECT_EQ(mc().levelResultText->text, won ? "LEVEL COMPLETE!" : "GAME OVER");
    const Color expected = won ? Color::green() : Color::red();
    // The text starts out transparent, also on the second pass, where the first left it at full
    // alpha.
    EXPECT_FLOAT_EQ(mc().levelResultText->color.a, 0.0f);
    // The title fades at once; the fade label waits half a second.
    StepSeconds(0.4);
    EXPECT_GT(mc().levelResultText->color.a, 0.0f);
    EXPECT_FLOAT_EQ(mc().resultFadeLabel->color.a, 0.0f);
    // Now 2.1 s in, when both fades are over, the delayed one included.
    StepSeconds(1.7);
    EXPECT_FLOAT_EQ(mc().levelResultText->color.a, 1.0f);
    EXPECT_FLOAT_EQ(mc().levelResultText->color.r, expected.r);
    EXPECT_FLOAT_EQ(mc().resultFadeLabel->color.g, expected.g);
    EXPECT_FLOAT_EQ(mc().resultFadeLabel->color.a, 1.0f);
  }
}

TEST_F(MainControllerTest, ResultAllowsARestartAQuarterSecondLater) {
  LoadUi();
  mc().restartReady = 0;
  mc().EnterUiState(UiState::Result);
  EXPECT_EQ(mc().restartReady, 0);
  // The two checks at 0.2 s and 0.3 s bracket the quarter second. A restart flag set at once would
  // fail the check before them.
  StepSeconds(0.2);
  EXPECT_EQ(mc().restartReady, 0);
  StepSeconds(0.1);
  EXPECT_EQ(mc().restartReady, 1);
}

TEST_F(MainControllerTest, ResultBarSlidesInAndTheButtonHopsOnlyWithAHundredCoins) {
  LoadUi();
  RectTransform* rect = bar->GetComponent<RectTransform>();
  mc().EnterUiState(UiState::Result);
  // Minus the bar's own height of 120, set in LoadUi, so it begins just out of place and slides up
  // to 0.
  EXPECT_FLOAT_EQ(rect->anchoredPosition().y, -120.0f);
  StepSeconds(0.2);
  EXPECT_FLOAT_EQ(rect->anchoredPosition().y, -120.0f);  // a quarter second before it moves
  StepSeconds(0.6);
  EXPECT_NEAR(rect->anchoredPosition().y, 0.0f, 1e-3f);
  // No coins yet, so the button has no hop tween at all.
  EXPECT_EQ(CountTweensOf(barButton->transform()), 0);

  GlobalHelper::AddCoins(100);
  // From here the result is entered anew with 100 coins, which is just enough for the hop.
  mc().EnterUiState(UiState::Menu);
  mc().EnterUiState(UiState::Result);
  EXPECT_EQ(CountTweensOf(barButton->transform()), 1);
  StepSeconds(0.5);
  EXPECT_GT(barButton->transform()->localPosition().y, 20.0f);
  // A new result puts the button back home first.
  mc().EnterUiState(UiState::Result);
  EXPECT_NEAR(barButton->transform()->localPosition().y, 0.0f, 1e-4f);
}

TEST_F(MainControllerTest, StartScalesThePanelsAndKeepsTheResultBarButtonsPlace) {
  // The button is in place before the controller starts, as in the scene.
  LoadScene([](PlayerController&) {
    auto* main = Object::Find("MainController")->GetComponent<MainController>();
    Object* slideBar = Object::Create("Bar", main->panels[4].get());
    RectTransform::Require(slideBar)->SetSize({1024, 120});
    Object* button = Object::Create("Again", slideBar);
    button->transform()->SetLocalPosition({30, 12, 0});
    main->resultBarButton = button;
    main->panels[3]->transform()->SetLocalScale({0, 0, 0});
  });
  // Every panel starts at full scale.
  EXPECT_EQ(mc().panels[3]->transform()->localScale(), Vector3(1, 1, 1));
  Transform* t = mc().resultBarButton->transform();
  // Moved away by hand: entering the result must bring back the recorded place, not the origin and
  // not the place found on entry.
  t->SetLocalPosition({-200, 80, 0});
  mc().EnterUiState(UiState::Result);
  EXPECT_EQ(t->localPosition(), Vector3(30, 12, 0));

  GlobalHelper::AddCoins(100);
  mc().EnterUiState(UiState::Menu);
  mc().EnterUiState(UiState::Result);
  StepSeconds(0.5);
  // The hop is added to the resting height of 12, so passing 30 means a rise of more than 18.
  EXPECT_GT(t->localPosition().y, 30.0f);
  mc().EnterUiState(UiState::Result);
  EXPECT_EQ(t->localPosition(), Vector3(30, 12, 0));
}

// What can pay, and what the two buttons should then look like. Code 21 goes with the ad sprite
// and code 22 with the coin sprite on the first button, while the second button's code is 22 in
// all three cases.
struct OfferCase {
  bool video;
  bool coins;
  int firstCode;
  const char* firstSprite;
  const char* secondSprite;
  bool secondEnabled;
};

class ContinueOfferTest : public MainControllerFixture, public ::testing::WithParamInterface<OfferCase> {};

TEST_P(ContinueOfferTest, ButtonsCodesAndSpritesFollowWhatCanPay) {
  const OfferCase& c = GetParam();
  LoadUi();
  ads->available = c.video;
  pc().stickUnlocked = {"", "0", "1", ""};
  // 15 coins are enough to pay for a continue in this setup, and without them the second button
  // must be disabled.
  if (c.coins) GlobalHelper::AddCoins(15);
  // Left over from an earlier offer.
  secondContinue()->GetComponent<Button>()->interactable = !c.secondEnabled;
  mc().continueCountdownImage->fillAmount = 0;
  mc().EnterUiState(UiState::ContinueOffer);
  EXPECT_EQ(Btn(firstContinue())->actionCode, c.firstCode);
  EXPECT_EQ(Btn(secondContinue())->actionCode, 22);
  EXPECT_EQ(SpriteName(ChildImage(firstContinue())), c.firstSprite);
  EXPECT_EQ(SpriteName(ChildImage(secondContinue())), c.secondSprite);
  EXPECT_EQ(secondContinue()->GetComponent<Button>()->interactable, c.secondEnabled);
  const Color colour = secondContinue()->GetComponent<Image>()->color;
  // The green channel alone tells the second button's own colour from the disabled grey.
  EXPECT_EQ(colour.g, c.secondEnabled ? Color::green().g : Color::gray().g);
  EXPECT_FLOAT_EQ(mc().continueCountdownImage->fillAmount, 1.0f);
  // The panel starts 1024 to the left and slides in, so this holds only before the first step.
  EXPECT_FLOAT_EQ(panel(3)->transform()->localPosition().x, -1024.0f);
}

// With an ad ready, the ad comes first and coins are the second choice, enabled only if they
// suffice. With no ad, coins move to the first button and the second shows the ad sprite but is
// disabled.
INSTANTIATE_TEST_SUITE_P(
    Offers, ContinueOfferTest,
    ::testing::Values(OfferCase{true, true, 21, MainController::kWatchAdSprite, MainController::kCoinContinueSprite, true},
                      OfferCase{true, false, 21, MainController::kWatchAdSprite, MainController::kCoinContinueSprite, false},
                      OfferCase{false, true, 22, MainController::kCoinContinueSprite, MainController::kWatchAdSprite, false}));

TEST_F(MainControllerTest, ContinueOfferEndsInTheResultAfterFiveSeconds) {
  LoadUi();
  ads->available = true;
  mc().EnterUiState(UiState::ContinueOffer);
  StepSeconds(0.3);
  EXPECT_GT(panel(3)->transform()->localPosition().x, 50.0f);  // the out-back ease overshoots
  StepSeconds(0.3);
  EXPECT_NEAR(panel(3)->transform()->localPosition().x, 0.0f, 1e-3f);
  // This makes 4.6 s in all, so the offer is still up with some of its countdown left. The next
  // half second takes it past 5 s and into the result.
  StepSeconds(4.0);
  EXPECT_EQ(mc().currentUiState, UiState::ContinueOffer);
  EXPECT_GT(mc().continueCountdownImage->fillAmount, 0.0f);
  StepSeconds(0.5);
  EXPECT_EQ(mc().currentUiState, UiState::Result);
  EXPECT_EQ(ShownPanels(), (std::vector<int>{0, 2, 4}));
  EXPECT_FLOAT_EQ(mc().continueCountdownImage->fillAmount, 0.0f);
}

TEST_F(MainControllerTest, AnOfferEndedEarlyLeavesNoCountdownBehind) {
  LoadUi();
  mc().EnterUiState(UiState::ContinueOffer);
  StepSeconds(1.0);
  // The second offer starts 1 s after the first. A countdown left over from the first would end it
  // after 4 s, which the check at 4.5 s would catch. Its own ends at 5 s, before the last check at
  // 5.1 s.
  mc().EndContinueOffer();
  ASSERT_EQ(mc().currentUiState, UiState::Result);
  mc().EnterUiState(UiState::ContinueOffer);
  StepSeconds(4.5);  // past the first offer's five seconds
  EXPECT_EQ(mc().currentUiState, UiState::ContinueOffer);
  StepSeconds(0.6);
  EXPECT_EQ(mc().currentUiState, UiState::Result);
}

TEST_F(MainControllerTest, EndingTheOfferActsOnlyWhileItIsUp) {
  LoadUi();
  mc().EnterUiState(UiState::Menu);
  // Without a check of the current state, this call would throw the player from the menu into the
  // result.
  mc().EndContinueOffer();
  EXPECT_EQ(mc().currentUiState, UiState::Menu);
  EXPECT_EQ(ShownPanels(), std::vector<int>{1});
}

TEST_F(MainControllerTest, LanguageListLaysOutTwoColumnsAndGreysTheCurrentLanguage) {
  LoadUi();
  ASSERT_NE(I18N::GetInstance(), nullptr);
  i18n->availableLanguages = {GameLanguage::EN, GameLanguage::DE, GameLanguage::FR};
  i18n->SetLanguage(GameLanguage::DE);
  // The second visit must rebuild the list: adding to the old buttons would give six, and removing
  // them late would still show them in this frame.
  for (int visit = 0; visit < 2; ++visit) {
    mc().EnterUiState(UiState::LanguageList);
    // The buttons of the first visit are gone at once.
    std::vector<Object*> buttons;
    for (int i = 0; i < panel(6)->childCount(); ++i) buttons.push_back(panel(6)->GetChild(i));
    ASSERT_EQ(buttons.size(), 3u);
    // Columns lie at x = -190 and 190 and rows are 170 apart, so the third button starts a new row
    // on the left at 127.5 - 170 = -42.5.
    const Vector2 expected[] = {{-190, 127.5f}, {190, 127.5f}, {-190, -42.5f}};
    const char* names[] = {"English", "Deutsch", "Français"};
    for (int i = 0; i < 3; ++i) {
      SCOPED_TRACE(i);
      Object* b = buttons[static_cast<size_t>(i)];
      EXPECT_EQ(b->GetComponent<RectTransform>()->anchoredPosition(), expected[i]);
      // The code carries the position in availableLanguages, so reordering that list changes which
      // code stands for which language.
      EXPECT_EQ(Btn(b)->actionCode, 600 + i);
      EXPECT_EQ(b->GetComponentInChildren<Text>()->text, names[i]);
      // Index 1 is German, the language set above, so only that button cannot be pressed.
      EXPECT_EQ(b->GetComponent<Button>()->interactable, i != 1);
      if (i == 1) {
        EXPECT_FLOAT_EQ(b->GetComponent<Image>()->color.r, 0.3647059f);
      }
    }
  }
  // Opening the list must not change the language itself.
  EXPECT_EQ(i18n->_gameLang, GameLanguage::DE);
  EXPECT_EQ(ShownPanels(), (std::vector<int>{1, 6}));
}

TEST_F(MainControllerTest, FirstLobbyVisitShowsTheRulesThenTheLobbyConnects) {
  LoadUi();
  FakePeerPlay peer;
  // A reference, so the later checks read the fake's current count and not a copy of the first
  // value.
  const int& connects = peer.connects;
  mc().EnterUiState(UiState::PeerLobby);
  EXPECT_TRUE(popupRoot->activeSelf());
  EXPECT_EQ(rulesText->text, "First to 4 points wins; 4 ahead.");
  EXPECT_FALSE(panel(8)->activeSelf());
  EXPECT_EQ(Preferences::GetInt("HelpP2PRuleReaded"), 1);
  // A second store reads the same file, which shows that the flag was written out at once and not
  // only held in memory.
  PreferenceStore saved(world().preferences().filePath());
  saved.Load();
  EXPECT_EQ(saved.GetInt("HelpP2PRuleReaded"), 1);
  EXPECT_EQ(connects, 0);

  mc().HidePopup();
  // The flag is now set, so the same call skips the rules, shows panel 8 and connects once.
  mc().EnterUiState(UiState::PeerLobby);
  EXPECT_TRUE(panel(8)->activeSelf());
  EXPECT_EQ(connects, 1);
}

TEST_F(MainControllerTest, PopupPagesOutsideTheListAreIgnored) {
  LoadUi();
  // There are two pages, so 2 is the first index past the end and -1 lies before the start.
  // Neither may even open the popup's root.
  for (int page : {2, 5, -1}) mc().ShowPopupPage(page);
  EXPECT_FALSE(popupRoot->activeSelf());
  mc().ShowPopupPage(1);
  EXPECT_TRUE(popupRoot->activeSelf());
  EXPECT_FALSE(mc().popupPages[0]->activeSelf());
  EXPECT_TRUE(mc().popupPages[1]->activeSelf());
}

TEST_F(MainControllerTest, ColourThemeMovesTheBackgroundAndThemedObjectsToAPaletteColour) {
  LoadUi();
  GlobalGameHelper* helper = Object::Create("GlobalGameHelper")->AddComponent<GlobalGameHelper>();
  Object* background = Object::Create("Background");
  Image* backgroundImage = background->AddComponent<Image>();
  pc().backgroundImageObject = background;
  Object* themed = Object::Create("Island");
  themed->AddComponent<MeshFilter>();
  auto* renderer = themed->AddComponent<MeshRenderer>();
  renderer->SetSharedMaterial(std::make_shared<Material>("Island", Color::white()));
  // The null entry must be skipped when the theme is applied.
  mc().themedObjects = {themed, nullptr};

  // Without a palette there is nothing to move to.
  GlobalGameHelper::themeIndex() = 0;
  MainController::ApplyColorTheme(-1, 1.0f);
  // Longer than the background's 3 s, so a colour change started by mistake would have finished by
  // now.
  StepSeconds(3.1);
  EXPECT_EQ(backgroundImage->color.b, Color::white().b);
  EXPECT_EQ(GlobalGameHelper::themeIndex(), 0);

  helper->themeColors = {Color::red(), Color::green(), Color::blue()};
  // An index inside the palette is taken as it stands. The duration given applies to the themed
  // objects only, which turn from white to blue in 1 s.
  MainController::ApplyColorTheme(2, 1.0f);
  EXPECT_EQ(GlobalGameHelper::themeIndex(), 2);
  StepSeconds(1.1);
  EXPECT_NEAR(renderer->material()->color.r, 0.0f, 1e-4f);
  EXPECT_NEAR(renderer->material()->color.b, 1.0f, 1e-4f);
  EXPECT_LT(backgroundImage->color.r, 1.0f);
  EXPECT_GT(backgroundImage->color.r, 0.0f);  // the background always takes 3 s
  StepSeconds(2.0);
  EXPECT_NEAR(backgroundImage->color.r, 0.0f, 1e-4f);

  // -2 applies the theme again with the index it already has.
  MainController::ApplyColorTheme(-2, 1.0f);
  EXPECT_EQ(GlobalGameHelper::themeIndex(), 2);
  // The result screen moves to another theme colour.
  mc().EnterUiState(UiState::Result);
  EXPECT_NE(GlobalGameHelper::themeIndex(), 2);
  GlobalGameHelper::themeIndex() = 2;
  // Both -1 and an index past the three colours choose another theme than the current one. The
  // index goes back to 2 after each pass so that the comparison keeps its meaning.
  for (int index : {-1, 7}) {
    MainController::ApplyColorTheme(index, 1.0f);
    EXPECT_NE(GlobalGameHelper::themeIndex(), 2);
    EXPECT_GE(GlobalGameHelper::themeIndex(), 0);
    GlobalGameHelper::themeIndex() = 2;
  }
  // A kept index past a shorter palette still picks a colour that exists.
  helper->themeColors = {Color::yellow()};
  // Index 5 does not exist in a palette of one, so the kept index must be brought into range
  // before it is used. Yellow is the only possible result.
  GlobalGameHelper::themeIndex() = 5;
  MainController::ApplyColorTheme(-2, 0.5f);
  StepSeconds(0.6);
  EXPECT_NEAR(renderer->material()->color.g, Color::yellow().g, 1e-4f);
}

TEST_F(MainControllerTest, TheSceneOpensOnTheMenu) {
  LoadUi();
  EXPECT_EQ(mc().currentUiState, UiState::Menu);
  EXPECT_EQ(ShownPanels(), std::vector<int>{1});
  for (const auto& p : mc().panels) EXPECT_EQ(p->transform()->localScale(), Vector3(1, 1, 1));
  // Moves away from the menu and clears the flag, so the checks below can only pass if the new
  // MainSceneController does its work in the next step.
  mc().EnterUiState(4);
  mc().restartReady = 0;
  Object::Create("MainSceneController")->AddComponent<MainSceneController>();
  Step();
  EXPECT_EQ(mc().currentUiState, UiState::Menu);
  EXPECT_EQ(ShownPanels(), std::vector<int>{1});
  EXPECT_EQ(mc().restartReady, 1);
}

TEST_F(MainControllerTest, MenuMusicComesBackOnStateChangesButNotOnTheContinueOffer) {
  LoadUi();
  SoundManager* sm = AddMusicManager();
  auto playing = [sm] { return PlayingTrack(*sm); };

  struct Case {
    int musicMode;
    int setting;
    int state;
    const char* music;
  };
  // The last column is the track expected after silence, with an empty string for none. The menu
  // track needs three things at once: a music mode other than Off, a setting that allows music,
  // and a state other than the continue offer.
  const Case cases[] = {
      {MusicMode::SingleTrack, SoundSetting::AllOn, UiState::ContinueOffer, ""},
      {MusicMode::SingleTrack, SoundSetting::MusicOff, 3, ""},
      {MusicMode::Off, SoundSetting::AllOn, 3, ""},
      {MusicMode::SingleTrack, SoundSetting::AllOn, 3, "menu"},
      {MusicMode::RoundTrack, SoundSetting::AllOn, UiState::Menu, "menu"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.musicMode * 100 + c.setting * 10 + c.state);
    // Starts from silence, because music that is already playing would be left alone and hide the
    // outcome.
    sm->StopMusic();
    sm->musicMode = c.musicMode;
    sm->soundSetting = c.setting;
    mc().EnterUiState(c.state);
    EXPECT_EQ(playing(), c.music);
  }

  // Music already playing is left alone.
  sm->soundSetting = SoundSetting::AllOn;
  sm->musicMode = MusicMode::SingleTrack;
  sm->PlayMusic(sm->gameMusic, true);
  mc().EnterUiState(UiState::Menu);
  EXPECT_EQ(playing(), "round");

  // Ending the offer stops the round track only in its own mode; the result then brings the menu track.
  for (int mode : {MusicMode::SingleTrack, MusicMode::RoundTrack}) {
    SCOPED_TRACE(mode);
    sm->musicMode = mode;
    sm->PlayMusic(sm->gameMusic, true);
    mc().EnterUiState(UiState::ContinueOffer);
    EXPECT_EQ(playing(), "round");
    mc().EndContinueOffer();
    EXPECT_EQ(mc().currentUiState, UiState::Result);
    // In round-track mode the music stops, so the result finds silence and starts the menu track.
    // In single-track mode it plays on, and the result leaves it alone.
    EXPECT_EQ(playing(), mode == MusicMode::RoundTrack ? "menu" : "round");
  }
  // With all sound off the muted round track is left as it is.
  sm->musicMode = MusicMode::RoundTrack;
  sm->PlayMusic(sm->gameMusic, true);
  sm->soundSetting = SoundSetting::AllOff;
  mc().EnterUiState(UiState::ContinueOffer);
  mc().EndContinueOffer();
  EXPECT_EQ(playing(), "round");
}

TEST_F(MainControllerTest, ASecondControllerRemovesItselfAndALostInstanceComesBack) {
  LoadUi();
  MainController* first = &mc();
  // A Ref, because the copy destroys its object inside AddComponent and the next check must be
  // able to see that.
  Ref<Object> copy = Object::Create("Copy");
  copy->AddComponent<MainController>();
  EXPECT_FALSE(copy);
  EXPECT_EQ(MainController::instance.get(), first);

  // Clears only the static reference. The first controller is still alive and puts itself back
  // during the next frame.
  MainController::instance = nullptr;
  Step();
  EXPECT_EQ(MainController::instance.get(), first);
}

TEST_F(MainControllerTest, LevelHelpStateComesFromTheStoreOrFromPlaysAndCoins) {
  LoadUi();
  struct Case {
    int stored;
    int plays;
    int coins;
    int expected;
  };
  // A stored 2 is returned as it is. With 0 or -1 stored, the answer comes from plays and coins:
  // three of each give 0, while two of either give -1. A stored -1 is therefore not final, as the
  // last case shows.
  for (const Case& c : {Case{2, 0, 0, 2}, Case{0, 3, 3, 0}, Case{0, 3, 2, -1}, Case{0, 2, 5, -1}, Case{-1, 4, 4, 0}}) {
    SCOPED_TRACE(c.stored * 100 + c.plays * 10 + c.coins);
    Preferences::SetInt("HelpLevelUsed", c.stored);
    Preferences::SetInt("playTimes", c.plays);
    // The play count is also held in a cache, which must match the preference written directly
    // above.
    GlobalHelper::playTimesCache() = c.plays;
    // Coins can only be added, so the difference is passed, and it may be negative: going from 3
    // coins to 2 adds -1.
    GlobalHelper::AddCoins(c.coins - GlobalHelper::GetCoins());
    EXPECT_EQ(mc().GetLevelHelpState(), c.expected);
  }
}

}  // namespace
}  // namespace vandrel
