#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameSceneFixture.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "play/MainController.h"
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

  MainController& main() { return *MainController::instance.get(); }
};

TEST_P(MainSceneLayout, MenuButtonsFitTheScreenApart) { ExpectOnScreenAndApart(main().panels[1].get()); }

TEST_P(MainSceneLayout, LanguageListFitsEveryLanguageAboveItsCloseButton) {
  main().EnterUiState(UiState::LanguageList);
  Step();
  Object* list = main().panels[6].get();
  int languages = 0;
  for (int i = 0; i < list->childCount(); ++i)
    if (list->GetChild(i)->name().find("LangBtn") != std::string::npos) ++languages;
  EXPECT_EQ(languages, 13);
  ExpectOnScreenAndApart(list);
}

TEST_P(MainSceneLayout, OverlayHelpAndPopupButtonsFitTheScreenApart) {
  main().EnterUiState(UiState::Overlay);
  Step();
  ExpectOnScreenAndApart(main().panels[5].get());
  main().ShowPanel(7);
  Step();
  ExpectOnScreenAndApart(main().panels[7].get());
  main().ShowPopupPage(0);
  Step();
  ExpectOnScreenAndApart(main().popupRoot.get());
}

TEST_P(MainSceneLayout, ResultAndContinueButtonsFitTheScreenApart) {
  // The panels as the result and the continue offer show them, without playing a round first.
  main().ShowPanel(4);
  main().ShowPanel(2);
  Step();
  ExpectOnScreenAndApart(main().panels[4].get());
  ExpectOnScreenAndApart(main().panels[2].get());
  main().HidePanel(4);
  main().ShowPanel(3);
  Step();
  ExpectOnScreenAndApart(main().panels[3].get());
}

INSTANTIATE_TEST_SUITE_P(Screens, MainSceneLayout,
                         ::testing::Values(Screen{540, 960}, Screen{768, 1024}, Screen{1080, 2340}),
                         [](const ::testing::TestParamInfo<Screen>& info) {
                           return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace
}  // namespace vandrel::test
