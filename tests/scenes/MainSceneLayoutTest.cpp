/*
 * Measures the laid-out interface on several screen sizes and in several languages: buttons must
 * lie on the screen, and neither buttons nor texts may cover one another. The parameterised
 * fixtures rebuild the world at the wanted size before opening the scene. Each test then brings
 * panels into a state by hand, steps so that layout and captions settle, and compares rectangles.
 * A last test leaves geometry aside and checks that the loading screen's labels follow the
 * language.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "GameSceneFixture.h"
#include "localisation/I18N.h"
#include "localisation/I18NText.h"
#include "localisation/TextCase.h"
#include "menus/LoadSceneManager.h"
#include "multiplayer/PlayerP2PNet.h"
#include "multiplayer/ZelkP2PNet.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextMeasurer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "play/MainController.h"
#include "play/PlayerController.h"
#include "scenes/GameScenes.h"

namespace vandrel::test {
namespace {

struct Screen {
  int width, height;
};

// The play scene's interface on phone and tablet screens: every button on the screen, none covering another.
class MainSceneLayout : public GameSceneFixture, public ::testing::WithParamInterface<Screen> {
 protected:
  // The order matters: the size goes into the settings before the restart, and the scenes are
  // registered with the restarted world before one is opened.
  void SetUp() override {
    settings().screenWidth = GetParam().width;
    settings().screenHeight = GetParam().height;
    Restart();
    RegisterGameScenes(world());
    OpenMainScene();
    // The canvas is 1024 units wide on every screen and its height follows the aspect ratio:
    // 540x960 gives about 1820, 768x1024 about 1365. Checking it first keeps the tests from
    // measuring a layout made for another size.
    ASSERT_NEAR(Canvas::Size().y, 1024.0f * static_cast<float>(GetParam().height) / static_cast<float>(GetParam().width),
                0.5f);
  }

  MainController& main() { return *MainController::instance.get(); }
};

// Panel 1 is already up when the scene opens, so nothing has to be shown first.
TEST_P(MainSceneLayout, MenuButtonsFitTheScreenApart) {
  ExpectButtonsOnScreenAndApart(main().panels[1].get());
  ExpectTextsApart({main().panels[1].get()});
}

TEST_P(MainSceneLayout, LanguageListFitsEveryLanguageAboveItsCloseButton) {
  main().EnterUiState(UiState::LanguageList);
  Step();
  Object* list = main().panels[6].get();
  // Counts the finished buttons by the name mark. The number is written out, so adding a language
  // means changing it here and in TheLoadingScreenReadsInEveryLanguage.
  int languages = 0;
  for (int i = 0; i < list->childCount(); ++i)
    if (list->GetChild(i)->name().find("LangBtn") != std::string::npos) ++languages;
  EXPECT_EQ(languages, 13);
  ExpectButtonsOnScreenAndApart(list);
  ExpectTextsApart({list});
}

TEST_P(MainSceneLayout, RoundHudAndHintShopFitTheScreenApart) {
  // A round's panels with the hint shop open over them, as the hint button opens it.
  main().HidePanel(1);
  main().ShowPanel(0);
  main().ShowPanel(2);
  PlayerController::instance->hintShopPanel->SetActive(true);
  // No round runs to fill the label, so a sample level name gives the text check something to
  // measure.
  PlayerController::instance->levelLabelText->text = "01-01";
  Step();
  ExpectButtonsOnScreenAndApart(main().panels[0].get());
  ExpectTextsApart({main().panels[0].get(), main().panels[2].get()});
  // The button check above looks at one panel at a time, so buttons of different panels are
  // compared pair by pair here.
  for (const auto& [name, rect] : VisibleButtons(main().panels[2].get()))
    for (const auto& [other, hud] : VisibleButtons(main().panels[0].get()))
      EXPECT_FALSE(Overlap(rect, hud)) << name << " and " << other;
}

// Each screen is measured through its own root, so what remains visible beneath it does not enter
// the comparison.
TEST_P(MainSceneLayout, OverlayHelpAndPopupButtonsFitTheScreenApart) {
  main().EnterUiState(UiState::Overlay);
  Step();
  ExpectButtonsOnScreenAndApart(main().panels[5].get());
  ExpectTextsApart({main().panels[5].get()});
  main().ShowPanel(7);
  Step();
  ExpectButtonsOnScreenAndApart(main().panels[7].get());
  ExpectTextsApart({main().panels[7].get()});
  main().ShowPopupPage(0);
  Step();
  ExpectButtonsOnScreenAndApart(main().popupRoot.get());
  ExpectTextsApart({main().popupRoot.get()});
  main().ShowPopupPage(1);
  Step();
  ExpectButtonsOnScreenAndApart(main().popupRoot.get());
  ExpectTextsApart({main().popupRoot.get()});
}

TEST_P(MainSceneLayout, ResultAndContinueButtonsFitTheScreenApart) {
  // The panels as the result and the continue offer show them, without playing a round first.
  main().ShowPanel(4);
  main().ShowPanel(2);
  Step();
  ExpectButtonsOnScreenAndApart(main().panels[4].get());
  ExpectButtonsOnScreenAndApart(main().panels[2].get());
  // The endless result over the HUD: a three-digit score, the record line, no two texts on each other.
  main().ShowPanel(0);
  PlayerController::instance->scoreText->text = "888";
  // The record line is filled by hand for the same reason as the score, in the current language.
  main().resultRecordText->text = I18N::GetInstance()->GetValue("^high_score");
  Step();
  ExpectTextsApart({main().panels[0].get(), main().panels[4].get(), main().panels[2].get()});
  // The result and the HUD are taken down before the offer comes up, so that the offer's buttons
  // are measured first and its texts then together with the HUD. Panel 2 stays up throughout.
  main().HidePanel(0);
  main().HidePanel(4);
  main().ShowPanel(3);
  Step();
  ExpectButtonsOnScreenAndApart(main().panels[3].get());
  main().ShowPanel(0);
  Step();
  ExpectTextsApart({main().panels[0].get(), main().panels[2].get(), main().panels[3].get()});
}

// A peer round's end as a phone shows it (the result screen under the peer round's panel), in long
// and CJK languages: the banner clears the result card's texts and the leave button the result bar's.
struct PeerScreen {
  int width, height;
  GameLanguage language;
};

class PeerRoundLayout : public GameSceneFixture, public ::testing::WithParamInterface<PeerScreen> {
 protected:
  // Builds the world as MainSceneLayout does, then switches the language on the open scene. The
  // step lets the labels take their new texts before anything is measured.
  void SetUp() override {
    settings().screenWidth = GetParam().width;
    settings().screenHeight = GetParam().height;
    Restart();
    RegisterGameScenes(world());
    OpenMainScene();
    I18N::GetInstance()->SetLanguage(GetParam().language);
    Step();
  }
  // Goes back to English so that the chosen language does not carry over into later tests.
  void TearDown() override { I18N::GetInstance()->SetLanguage(GameLanguage::EN); }

  MainController& main() { return *MainController::instance.get(); }
  PlayerP2PNet& session() { return *PlayerP2PNet::instance.get(); }
};

// Puts the end of a peer round together without a connection: result screen, panel 11 with only
// its match part active, and three-digit scores on both sides.
TEST_P(PeerRoundLayout, ResultBannerAndLeaveButtonClearTheResultScreen) {
  ASSERT_TRUE(PlayerP2PNet::instance && session().resultText);
  main().EnterUiState(UiState::Result);
  main().ShowPanel(11);
  session().lobbyPanel->SetActive(false);
  session().setupPanel->SetActive(false);
  session().roomPanel->SetActive(false);
  session().quickMatchPanel->SetActive(true);
  session().opponentScoreText->text = "888";
  PlayerController::instance->scoreText->text = "888";
  Object* banner = session().resultText->gameObject();
  banner->SetActive(true);
  Object* panel4 = main().panels[4].get();
  Object* panel11 = main().panels[11].get();
  Object* leave = FindUnder(panel11, "LeaveBtn");
  ASSERT_NE(leave, nullptr);
  // The result bar has slid up from the bottom edge by then.
  StepSeconds(1.0);
  // Both outcomes are tried because their words differ in length from language to language. The
  // text changes on each pass, so the banner is stepped and measured again.
  for (const char* key : {"^winner", "^failed"}) {
    session().resultText->text = ToUpperInvariant(I18N::GetInstance()->GetValue(key));
    Step(2);
    const Rect bannerRect = banner->GetComponent<RectTransform>()->canvasRect();
    for (const char* caption : {"BestCaption", "SessionCaption", "ResultHighScoreText", "ResultSessionBestText"}) {
      Object* text = FindUnder(panel4, caption);
      // An inactive caption would make the overlap check meaningless, so each one has to be
      // showing.
      ASSERT_TRUE(text && text->activeInHierarchy()) << caption;
      EXPECT_FALSE(Overlap(bannerRect, text->GetComponent<RectTransform>()->canvasRect())) << key << " " << caption;
    }
    const auto bar = VisibleButtons(panel4);
    // Without at least three visible buttons the loop below could pass having compared too little.
    ASSERT_GE(bar.size(), 3u);
    for (const auto& [name, rect] : bar)
      EXPECT_FALSE(Overlap(leave->GetComponent<RectTransform>()->canvasRect(), rect)) << "LeaveBtn and " << name;
    ExpectButtonsOnScreenAndApart(panel11);
    ExpectTextsApart({main().panels[0].get(), main().panels[2].get(), panel4, panel11});
  }
}

// Sets the two network flags by hand in place of a real port conflict, then follows the note from
// appearing to going away.
TEST_P(PeerRoundLayout, SearchCardSaysWhyThePortFieldIsThereWhileThePortIsTaken) {
  ZelkP2PNet* net = ZelkP2PNet::instance.get();
  ASSERT_TRUE(net && PlayerP2PNet::instance && session().portNoteText);
  PlayerController::instance->peerMode = 1;
  main().ShowPanel(11);
  session().lobbyPanel->SetActive(true);
  session().setupPanel->SetActive(true);
  Object* note = session().portNoteText->gameObject();
  net->serviceConnected = false;
  net->bindFailed = true;
  Step(2);
  ASSERT_TRUE(note->activeInHierarchy());
  // The port is read from the session, so the expected text holds for whichever one is saved.
  EXPECT_EQ(session().portNoteText->text,
            "Can't build service.Please try to reset your port: " + std::to_string(session().GetSavedPort()));
  // In the card's empty upper half, clear of the port row.
  const Rect noteRect = note->GetComponent<RectTransform>()->canvasRect();
  const Rect card = session().lobbyPanel->GetComponent<RectTransform>()->canvasRect();
  EXPECT_FALSE(Overlap(noteRect, session().setupPanel->GetComponent<RectTransform>()->canvasRect()));
  // All four edges must lie within the card: a card from x 100 to 400 takes a note from 150 to
  // 350, but not one from 250 to 450.
  EXPECT_TRUE(noteRect.x >= card.x && noteRect.x + noteRect.width <= card.x + card.width && noteRect.y >= card.y &&
              noteRect.y + noteRect.height <= card.y + card.height);
  // The rectangle lying inside the card does not prove that the words do. This compares the height
  // of the wrapped text with the height of its box.
  const Rect shown = session().portNoteText->Layout(TextMeasurer::Default()).bounds;
  EXPECT_LE(shown.height, RectTransform::LocalRectOf(note).height);
  // A port that opened (or a service that answers) takes the message away again.
  net->bindFailed = false;
  // Only bindFailed was cleared; serviceConnected is still false, so the open port alone has to
  // hide the note.
  Step(2);
  EXPECT_FALSE(note->activeInHierarchy());
}

INSTANTIATE_TEST_SUITE_P(PhonesAndLanguages, PeerRoundLayout,
                         ::testing::Values(PeerScreen{540, 960, GameLanguage::EN}, PeerScreen{405, 720, GameLanguage::DE},
                                           PeerScreen{540, 960, GameLanguage::RU}, PeerScreen{405, 720, GameLanguage::ZH},
                                           PeerScreen{1080, 2340, GameLanguage::JP}),
                         [](const ::testing::TestParamInfo<PeerScreen>& info) {
                           // Test names must be unique, and two sizes occur twice in the list
                           // (540x960 and 405x720), so the language is part of the name.
                           return std::to_string(info.param.width) + "x" + std::to_string(info.param.height) + "_" +
                                  std::string(GameLanguageName(info.param.language));
                         });

// The loading screen's labels follow the language (how they fit is measured with the real faces in
// tests/e2e).
class MainSceneTexts : public GameSceneFixture {};

TEST_F(MainSceneTexts, TheLoadingScreenReadsInEveryLanguage) {
  // Loads the boot scene directly, since the loading panel is reached through LoadSceneManager and
  // the play scene is not needed.
  world().LoadSceneNow("BootScene");
  Step();
  ASSERT_TRUE(LoadSceneManager::instance && LoadSceneManager::instance->loadingPanel);
  const auto labels = LoadSceneManager::instance->loadingPanel->GetComponentsInChildren<I18NText>(true);
  ASSERT_GE(labels.size(), 3u);
  I18N* i18n = I18N::GetInstance();
  ASSERT_NE(i18n, nullptr);
  const std::vector<GameLanguage> languages = i18n->availableLanguages;
  ASSERT_EQ(languages.size(), 13u);
  for (GameLanguage lang : languages) {
    i18n->SetLanguage(lang);
    for (I18NText* tr : labels) {
      // Read straight after SetLanguage with no step between, so the labels have to change within
      // that call.
      const std::string& shown = tr->gameObject()->GetComponent<Text>()->text;
      EXPECT_EQ(shown, i18n->GetValue(tr->key)) << GameLanguageName(lang);
      // The comparison above would also pass if the lookup handed back the key itself; a leading
      // '^' gives such an untranslated label away.
      EXPECT_FALSE(shown.starts_with('^')) << GameLanguageName(lang) << " " << tr->key;
    }
  }
}

// The sizes cover three aspect ratios, from a squat tablet to a tall phone; each size also names
// its test, as in 768x1024.
INSTANTIATE_TEST_SUITE_P(Screens, MainSceneLayout,
                         ::testing::Values(Screen{540, 960}, Screen{768, 1024}, Screen{1080, 2340}),
                         [](const ::testing::TestParamInfo<Screen>& info) {
                           return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace
}  // namespace vandrel::test
