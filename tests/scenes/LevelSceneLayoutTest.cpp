/*
 * Loads the level scene at three screen sizes and checks where its interface elements land. One
 * test walks through the world list and then the level grid, collecting named rectangles that must
 * lie inside the screen or the view and must not overlap, and finally does the same for the popup.
 * All rectangles are in canvas units, so the same comparisons serve each screen size.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "GameSceneFixture.h"
#include "menus/BtnManager.h"
#include "menus/LevelSceneController.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "scenes/GameScenes.h"
#include "scenes/LevelScene.h"

namespace vandrel::test {
namespace {

struct Screen {
  int width, height;
};

// "LevelScene" on phone and tablet screens: the header's buttons, the first rows of each list and
// the popup's buttons all on the screen, none covering another, the items below the header.
class LevelSceneLayout : public GameSceneFixture, public ::testing::WithParamInterface<Screen> {
 protected:
  void SetUp() override {
    // The size is set before the restart and the scene load, so the layout is built for it; the
    // scenes are registered again before one is loaded by name.
    settings().screenWidth = GetParam().width;
    settings().screenHeight = GetParam().height;
    Restart();
    RegisterGameScenes(world());
    world().LoadSceneNow(LevelScene::kName);
    Step(3);
  }
  static Rect RectOf(const Object* o) { return o->GetComponent<RectTransform>()->canvasRect(); }
  static bool Inside(const Rect& inner, const Rect& outer) {
    // Allows for float rounding, so an element flush with the edge still counts as inside.
    constexpr float e = 0.01f;
    return inner.x >= outer.x - e && inner.y >= outer.y - e && inner.x + inner.width <= outer.x + outer.width + e &&
           inner.y + inner.height <= outer.y + outer.height + e;
  }
  static void ExpectApart(const std::vector<std::pair<std::string, Rect>>& rects) {
    for (size_t i = 0; i < rects.size(); ++i)
      for (size_t j = i + 1; j < rects.size(); ++j)
        EXPECT_FALSE(Overlap(rects[i].second, rects[j].second)) << rects[i].first << " and " << rects[j].first;
  }
};

TEST_P(LevelSceneLayout, HeaderListsAndPopupStayOnScreenAndApart) {
  LevelSceneController& scene = *LevelSceneController::instance.get();
  const Rect screen{0, 0, Canvas::Size().x, Canvas::Size().y};
  for (int mode : {0, 1}) {
    SCOPED_TRACE(mode);
    if (mode == 1) {
      // The scene opens on the world list; the extra frames let the switch finish before anything
      // is measured.
      scene.SwitchToPanel(1);
      Step(3);
    }
    Object* root = scene.List(mode)->panelRoot.get();
    const Rect view = RectOf(root->FindChild("View"));
    EXPECT_TRUE(Inside(view, screen));
    std::vector<std::pair<std::string, Rect>> shown;
    for (const char* name : {"MenuBtn", "WorldsBtn", "Title", "TitleText"}) {
      // The two lists have different headers, so a name that a list lacks is skipped, not
      // reported.
      if (Object* o = root->FindChild(name)) {
        shown.emplace_back(name, RectOf(o));
        EXPECT_TRUE(Inside(RectOf(o), screen)) << name;
        // Canvas y grows upwards: a header element's lower edge must be at or above the view's top
        // edge.
        EXPECT_GE(RectOf(o).y, view.y + view.height - 0.01f) << name << " sits in the header";
      }
    }
    shown.emplace_back("Coins", RectOf(FindInScene("Coins")));
    EXPECT_TRUE(Inside(shown.back().second, screen));
    // The first row of the first page lies wholly in the view, right under the header.
    const Ref<Object>& page = scene.List(mode)->builtPages.at(0);
    // The world list has two items in a row, the level grid four.
    const int perRow = mode == 0 ? 2 : 4;
    int row = 0;
    for (int i = 0; i < page->childCount() && row < perRow; ++i) {
      Object* item = page->GetChild(i);
      // Children without a BtnManager are not items and do not count towards the row.
      if (!item->GetComponent<BtnManager>()) continue;
      ++row;
      EXPECT_TRUE(Inside(RectOf(item), view)) << item->name() << " " << i;
      shown.emplace_back("item" + std::to_string(i), RectOf(item));
    }
    // Without this, a page with too few items would pass the loop unnoticed.
    EXPECT_EQ(row, perRow);
    ExpectApart(shown);
  }

  // The level grid is still the current list here, as the loop ended in mode 1.
  scene.ShowPopup(0);
  Step();
  Object* card = scene.popups[0].get();
  EXPECT_TRUE(Inside(RectOf(card), screen));
  std::vector<std::pair<std::string, Rect>> buttons;
  for (Button* b : card->GetComponentsInChildren<Button>(false)) {
    buttons.emplace_back(b->gameObject()->name(), RectOf(b->gameObject()));
    EXPECT_TRUE(Inside(buttons.back().second, RectOf(card))) << b->gameObject()->name();
  }
  // An exact count keeps the checks above from passing on a popup that shows no buttons.
  EXPECT_EQ(buttons.size(), 2u);
  ExpectApart(buttons);
}

INSTANTIATE_TEST_SUITE_P(Screens, LevelSceneLayout,
                         ::testing::Values(Screen{540, 960}, Screen{768, 1024}, Screen{1080, 2340}));

}  // namespace
}  // namespace vandrel::test
