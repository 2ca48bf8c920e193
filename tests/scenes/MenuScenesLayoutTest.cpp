/*
 * Loads three menu scenes at three screen sizes and checks that their buttons and texts keep clear
 * of one another. Each test goes through Open, which writes the screen settings, restarts the
 * world and loads the scene, before the shared fixture checks walk the canvas tree. The character
 * scene is measured again as its controller changes state.
 */
#include <gtest/gtest.h>

#include <string>

#include "GameSceneFixture.h"
#include "menus/StickSceneController.h"
#include "platform/ui/Canvas.h"
#include "scenes/GameScenes.h"

namespace vandrel::test {
namespace {

struct Screen {
  int width, height;
  RuntimePlatform platform;
};

// The character, store and about scenes on phone and tablet screens: buttons on the screen and apart,
// no text over another, popups included.
class MenuScenesLayout : public GameSceneFixture, public ::testing::WithParamInterface<Screen> {
 protected:
  // The settings are in place before the restart and load, so the scene starts at the tested size.
  void Open(const char* scene) {
    settings().screenWidth = GetParam().width;
    settings().screenHeight = GetParam().height;
    settings().platform = GetParam().platform;
    Restart();
    RegisterGameScenes(world());
    world().LoadSceneNow(scene);
    Step(4);
    // The canvas is 1024 units wide and its height follows the screen's aspect: 540x960 gives 1024
    // * 960 / 540, about 1820.4. Here Canvas still means the UI class, since a name before ::
    // ignores functions.
    ASSERT_NEAR(Canvas::Size().y, 1024.0f * static_cast<float>(GetParam().height) / static_cast<float>(GetParam().width),
                0.5f);
  }
  Object* Canvas() { return FindInScene("Canvas"); }
};

TEST_P(MenuScenesLayout, CharacterGalleryAndItsPopupFit) {
  Open("StickScene");
  for (int state : {StickSceneController::kBuy, StickSceneController::kSelect, StickSceneController::kChosen}) {
    StickSceneController::instance->ShowActionButton(state, false);
    Step();
    ExpectButtonsOnScreenAndApart(Canvas());
    ExpectTextsApart({Canvas()});
  }
  StickSceneController::instance->ShowPopup(0);
  Step();
  // Just the popup's tree is passed, so the gallery's buttons behind it are not compared with the
  // popup's own.
  ExpectButtonsOnScreenAndApart(StickSceneController::instance->popupRoot.get());
  ExpectTextsApart({StickSceneController::instance->popupRoot.get()});
}

TEST_P(MenuScenesLayout, StoreFits) {
  Open("StoreScene");
  ExpectButtonsOnScreenAndApart(Canvas());
  ExpectTextsApart({Canvas()});
}

TEST_P(MenuScenesLayout, AboutPageFits) {
  Open("IntroScene");
  ExpectButtonsOnScreenAndApart(Canvas());
  ExpectTextsApart({Canvas()});
}

INSTANTIATE_TEST_SUITE_P(Screens, MenuScenesLayout,
                         ::testing::Values(Screen{540, 960, RuntimePlatform::Android},
                                           Screen{768, 1024, RuntimePlatform::IPhone},
                                           Screen{1080, 2340, RuntimePlatform::Editor}),
                         [](const ::testing::TestParamInfo<Screen>& info) {
                           return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace
}  // namespace vandrel::test
