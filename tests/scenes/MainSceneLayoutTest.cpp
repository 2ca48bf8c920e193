#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "GameSceneFixture.h"
#include "localisation/I18N.h"
#include "localisation/I18NText.h"
#include "menus/LoadSceneManager.h"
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
  void SetUp() override {
    settings().screenWidth = GetParam().width;
    settings().screenHeight = GetParam().height;
    Restart();
    RegisterGameScenes(world());
    OpenMainScene();
    ASSERT_NEAR(Canvas::Size().y, 1024.0f * static_cast<float>(GetParam().height) / static_cast<float>(GetParam().width),
                0.5f);
  }

  MainController& main() { return *MainController::instance.get(); }
};

TEST_P(MainSceneLayout, MenuButtonsFitTheScreenApart) {
  ExpectButtonsOnScreenAndApart(main().panels[1].get());
  ExpectTextsApart({main().panels[1].get()});
}

TEST_P(MainSceneLayout, LanguageListFitsEveryLanguageAboveItsCloseButton) {
  main().EnterUiState(UiState::LanguageList);
  Step();
  Object* list = main().panels[6].get();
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
  PlayerController::instance->levelLabelText->text = "01-01";
  Step();
  ExpectButtonsOnScreenAndApart(main().panels[0].get());
  ExpectTextsApart({main().panels[0].get(), main().panels[2].get()});
  for (const auto& [name, rect] : VisibleButtons(main().panels[2].get()))
    for (const auto& [other, hud] : VisibleButtons(main().panels[0].get()))
      EXPECT_FALSE(Overlap(rect, hud)) << name << " and " << other;
}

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
  main().resultRecordText->text = I18N::GetInstance()->GetValue("^high_score");
  Step();
  ExpectTextsApart({main().panels[0].get(), main().panels[4].get(), main().panels[2].get()});
  main().HidePanel(0);
  main().HidePanel(4);
  main().ShowPanel(3);
  Step();
  ExpectButtonsOnScreenAndApart(main().panels[3].get());
  main().ShowPanel(0);
  Step();
  ExpectTextsApart({main().panels[0].get(), main().panels[2].get(), main().panels[3].get()});
}

// The loading screen's labels follow the language (how they fit is measured with the real faces in
// tests/e2e).
class MainSceneTexts : public GameSceneFixture {};

TEST_F(MainSceneTexts, TheLoadingScreenReadsInEveryLanguage) {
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
      const std::string& shown = tr->gameObject()->GetComponent<Text>()->text;
      EXPECT_EQ(shown, i18n->GetValue(tr->key)) << GameLanguageName(lang);
      EXPECT_FALSE(shown.starts_with('^')) << GameLanguageName(lang) << " " << tr->key;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, MainSceneLayout,
                         ::testing::Values(Screen{540, 960}, Screen{768, 1024}, Screen{1080, 2340}),
                         [](const ::testing::TestParamInfo<Screen>& info) {
                           return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace
}  // namespace vandrel::test
