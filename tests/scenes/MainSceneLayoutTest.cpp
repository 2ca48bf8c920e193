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

  static bool Overlap(const Rect& a, const Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
  }

  // The buttons that show now under `root`, with their rectangles in canvas units.
  std::vector<std::pair<std::string, Rect>> VisibleButtons(Object* root) {
    std::vector<std::pair<std::string, Rect>> out;
    for (Button* b : root->GetComponentsInChildren<Button>(false))
      out.emplace_back(b->gameObject()->name(), b->gameObject()->GetComponent<RectTransform>()->canvasRect());
    return out;
  }

  void ExpectOnScreenAndApart(Object* root) {
    const Vector2 canvas = Canvas::Size();
    const auto buttons = VisibleButtons(root);
    ASSERT_FALSE(buttons.empty()) << root->name();
    for (std::size_t i = 0; i < buttons.size(); ++i) {
      const Rect& r = buttons[i].second;
      EXPECT_GE(r.x, 0.0f) << buttons[i].first;
      EXPECT_GE(r.y, 0.0f) << buttons[i].first;
      EXPECT_LE(r.x + r.width, canvas.x + 0.01f) << buttons[i].first;
      EXPECT_LE(r.y + r.height, canvas.y + 0.01f) << buttons[i].first;
      for (std::size_t j = i + 1; j < buttons.size(); ++j)
        EXPECT_FALSE(Overlap(r, buttons[j].second)) << buttons[i].first << " and " << buttons[j].first;
    }
  }

  // The texts that show now under `roots`, as laid out, in canvas units.
  std::vector<std::pair<std::string, Rect>> VisibleTexts(std::initializer_list<Object*> roots) {
    std::vector<std::pair<std::string, Rect>> out;
    for (Object* root : roots)
      for (Text* t : root->GetComponentsInChildren<Text>(false)) {
        if (t->text.empty() || t->text == " ") continue;
        const Rect local = RectTransform::LocalRectOf(t->gameObject());
        const Rect canvas = t->gameObject()->GetComponent<RectTransform>()->canvasRect();
        const Rect b = t->Layout(TextMeasurer::Default()).bounds;
        const float sx = local.width > 0 ? canvas.width / local.width : 1.0f;
        const float sy = local.height > 0 ? canvas.height / local.height : 1.0f;
        out.emplace_back(t->gameObject()->name(), Rect{canvas.x + (b.x - local.x) * sx, canvas.y + (b.y - local.y) * sy,
                                                       b.width * sx, b.height * sy});
      }
    return out;
  }
  void ExpectTextsApart(std::initializer_list<Object*> roots) {
    const auto texts = VisibleTexts(roots);
    ASSERT_FALSE(texts.empty());
    for (std::size_t i = 0; i < texts.size(); ++i)
      for (std::size_t j = i + 1; j < texts.size(); ++j)
        EXPECT_FALSE(Overlap(texts[i].second, texts[j].second)) << texts[i].first << " and " << texts[j].first;
  }

  MainController& main() { return *MainController::instance.get(); }
};

TEST_P(MainSceneLayout, MenuButtonsFitTheScreenApart) {
  ExpectOnScreenAndApart(main().panels[1].get());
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
  ExpectOnScreenAndApart(list);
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
  ExpectOnScreenAndApart(main().panels[0].get());
  ExpectTextsApart({main().panels[0].get(), main().panels[2].get()});
  for (const auto& [name, rect] : VisibleButtons(main().panels[2].get()))
    for (const auto& [other, hud] : VisibleButtons(main().panels[0].get()))
      EXPECT_FALSE(Overlap(rect, hud)) << name << " and " << other;
}

TEST_P(MainSceneLayout, OverlayHelpAndPopupButtonsFitTheScreenApart) {
  main().EnterUiState(UiState::Overlay);
  Step();
  ExpectOnScreenAndApart(main().panels[5].get());
  ExpectTextsApart({main().panels[5].get()});
  main().ShowPanel(7);
  Step();
  ExpectOnScreenAndApart(main().panels[7].get());
  ExpectTextsApart({main().panels[7].get()});
  main().ShowPopupPage(0);
  Step();
  ExpectOnScreenAndApart(main().popupRoot.get());
  ExpectTextsApart({main().popupRoot.get()});
  main().ShowPopupPage(1);
  Step();
  ExpectOnScreenAndApart(main().popupRoot.get());
  ExpectTextsApart({main().popupRoot.get()});
}

TEST_P(MainSceneLayout, ResultAndContinueButtonsFitTheScreenApart) {
  // The panels as the result and the continue offer show them, without playing a round first.
  main().ShowPanel(4);
  main().ShowPanel(2);
  Step();
  ExpectOnScreenAndApart(main().panels[4].get());
  ExpectOnScreenAndApart(main().panels[2].get());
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
  ExpectOnScreenAndApart(main().panels[3].get());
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
