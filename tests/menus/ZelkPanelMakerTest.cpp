/*
 * Builds a vertical paged list in a test world and checks where its pages lie, which of them
 * exist, when they are filled and how drags move it. A test sets the list's public fields, calls
 * BuildPanel, then moves the list with ScrollBy or simulated input and steps frames. Scroll
 * position and live pages are read straight from the list, while the filler's calls are recorded
 * in the fixture. The item range and direction must be set before BuildPanel, which derives page
 * count, bounds and start position from them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "menus/ZelkPanelMaker.h"
#include "platform/core/Object.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "services/GlobalGameHelper.h"
#include "support/WorldFixture.h"

namespace vandrel::test {
namespace {

// One list on a canvas, with a page template that carries a "Loading" child and a filler that
// records what it was handed.
class ZelkPanelMakerTest : public WorldFixture {
 protected:
  ZelkPanelMakerTest() {
    // This value is reached without an instance and outlives the test, so it is set before the
    // list exists and put back to 0 in the destructor. With 1820 the view height comes out as
    // 1620, which the bounds below depend on.
    GlobalGameHelper::referenceHeight() = 1820;
    Object* canvas = Object::Create("Canvas");
    canvas->AddComponent<Canvas>();
    Object* root = Object::Create("List", canvas);
    RectTransform::Require(root)->SetAnchors({0, 0}, {1, 1});
    Object* content = Object::Create("Content", root);
    RectTransform::Require(content)->SetAnchors({0, 0}, {0, 0});
    page = Object::CreateTemplate("Page");
    RectTransform::Require(page);
    Object::Create("Loading", page);
    list = root->AddComponent<ZelkPanelMaker>();
    list->panelRoot = root;
    list->content = content;
    list->pageTemplate = page;
    // Keeps every page number in call order but only the latest layers, so a test that looks at
    // lastLayers should have a single page filled.
    list->pageBuilt = [this](int p, const ZelkPanelMaker::Layers& layers) {
      filled.push_back(p);
      lastLayers = layers;
    };
  }
  ~ZelkPanelMakerTest() override { GlobalGameHelper::referenceHeight() = 0; }

  // Five pages of four items: items 0 to 19.
  void BuildFivePages(int direction, int current = 0) {
    // The page size is left at the list's default of four, so a current item of 8 starts on page 8
    // / 4 = 2.
    list->direction = direction;
    list->firstIndex = 0;
    list->lastIndex = 19;
    list->currentIndex = current;
    list->BuildPanel();
  }
  // Names of the pages that still exist; empty references are skipped. Sorting makes the result
  // independent of the order in which pages were built. The sort is by text, which matches page
  // order only for one-digit numbers: "10" would come before "2".
  [[nodiscard]] std::vector<std::string> Built() const {
    std::vector<std::string> names;
    for (const Ref<Object>& p : list->builtPages)
      if (p) names.push_back(p->name());
    std::sort(names.begin(), names.end());
    return names;
  }
  [[nodiscard]] float ContentY() const { return list->contentRect->anchoredPosition().y; }

  Object* page = nullptr;
  ZelkPanelMaker* list = nullptr;
  std::vector<int> filled;
  ZelkPanelMaker::Layers lastLayers;
};

// Downward lists place each page 1000 lower than the one before and scroll towards positive
// values; upward lists mirror this. For direction -1, page 3 lies at 620 - 3 * 1000 = -2380.
TEST_F(ZelkPanelMakerTest, BoundsAndPagePlacesFollowTheDirection) {
  struct Case {
    int direction;
    float lowerExtent, upperBound, minScroll, maxScroll, page0, pitch;
  };
  const Case cases[] = {
      {-1, 620, -3480, -100, 3580, 620, -1000},
      {+1, 4400, 300, -4400, 300, 300, 1000},
      {0, 4400, 300, -4400, 300, 300, 1000},  // 0 is taken as upward
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.direction);
    BuildFivePages(c.direction);
    EXPECT_FLOAT_EQ(list->viewHeight, 1620);
    EXPECT_EQ(list->pageCount, 5);
    EXPECT_FLOAT_EQ(list->lowerExtent, c.lowerExtent);
    EXPECT_FLOAT_EQ(list->upperBound, c.upperBound);
    for (int p = 0; p < 5; ++p) EXPECT_EQ(list->PagePosition(p), (Vector2{512, c.page0 + c.pitch * p}));
    // Both moves are far longer than the whole list, so the result is the clamp itself: first the
    // lower end, then, from there, the upper one.
    list->ScrollBy(-100000);
    EXPECT_FLOAT_EQ(list->scrollPos, c.minScroll);
    list->ScrollBy(200000);
    EXPECT_FLOAT_EQ(list->scrollPos, c.maxScroll);
    EXPECT_FLOAT_EQ(ContentY(), c.maxScroll);
    list->ClearPages();
  }
}

// The start is the current item's page times 1000, signed by direction and then adjusted. Its far
// limit is tighter than the scrolling one: item 16 starts at 3480, although ScrollBy may go on to
// 3580.
TEST_F(ZelkPanelMakerTest, StartPositionComesFromTheCurrentItem) {
  struct Case {
    int direction, first, last, current;
    float start;
  };
  const Case cases[] = {
      {-1, 0, 19, 16, 3480},   // page 4 would be 4000: lowered to the far bound
      {-1, 0, 19, 8, 2000},    // page 2
      {-1, 0, 3, 3, 0},        // a single page starts at 0 whatever the bound
      {-1, 5, 2, 7, 0},        // last below first: one page
      {-1, 4, 19, 0, 0},       // current below first: page 0
      {+1, 0, 19, 8, -1700},   // page 2, remainder 0: shifted up by 300
      {+1, 0, 19, 9, -1700},   // remainder 1 is shifted too
      {+1, 0, 19, 10, -2000},  // remainders 2 and 3 are not
      {+1, 0, 19, 11, -2000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.direction << " " << c.current);
    // The same list serves all cases, so the previous case's pages go before the fields change.
    list->ClearPages();
    list->direction = c.direction;
    list->firstIndex = c.first;
    list->lastIndex = c.last;
    list->currentIndex = c.current;
    list->BuildPanel();
    EXPECT_FLOAT_EQ(list->scrollPos, c.start);
    EXPECT_FLOAT_EQ(ContentY(), c.start);
    if (c.last < c.first) {
      EXPECT_EQ(list->pageCount, 1);
    }
  }
}

// Two pages on each side of the visible one are kept by default, cut at both ends of the list.
// Page 0 therefore gives 0 to 2, and page 3 gives 1 to 4 rather than 1 to 5.
TEST_F(ZelkPanelMakerTest, OnlyThePagesNearTheVisibleOneLive) {
  BuildFivePages(-1);
  EXPECT_EQ(Built(), (std::vector<std::string>{"0", "1", "2"}));
  list->ScrollBy(2000);  // page 2: the whole list
  EXPECT_EQ(Built(), (std::vector<std::string>{"0", "1", "2", "3", "4"}));
  list->ScrollBy(10000);  // the far end, page 3 (3580 / 1000): cut at the last page
  EXPECT_EQ(Built(), (std::vector<std::string>{"1", "2", "3", "4"}));
  list->pagesAround = 1;
  // A move of 0 leaves the position alone but works out the window again, which is how the new
  // pagesAround takes effect.
  list->ScrollBy(0);
  EXPECT_EQ(Built(), (std::vector<std::string>{"2", "3", "4"}));
  // Dropped pages may stay under the content until their destruction has run. The count therefore
  // follows some frames and skips pending ones; exactly the three pages of the window may remain.
  Step(3);
  int pagesUnderContent = 0;
  for (int i = 0; i < list->content->childCount(); ++i)
    if (!list->content->GetChild(i)->destroyPending()) ++pagesUnderContent;
  EXPECT_EQ(pagesUnderContent, 3);
}

// With an overlay set, a page is built over several frames: its first layer inside BuildPanel, its
// twin under the overlay one frame later, the filler one frame after that. The "Loading" child
// stays until the filler's frame.
TEST_F(ZelkPanelMakerTest, TheFillerGetsEachPageAFrameAfterItsLastLayer) {
  Object* overlay = Object::Create("Overlay", list->panelRoot.get());
  RectTransform::Require(overlay);
  list->overlayContent = overlay;
  // Items 0 to 3 fill exactly one page, so the frame counts below belong to that page alone.
  list->lastIndex = 3;
  list->BuildPanel();
  ASSERT_EQ(list->builtPages.size(), 1u);
  Object* built = list->builtPages[0].get();
  EXPECT_NE(built->FindChild("Loading"), nullptr);
  EXPECT_EQ(overlay->childCount(), 0);
  Step();  // the twin
  EXPECT_EQ(overlay->childCount(), 1);
  EXPECT_TRUE(filled.empty());
  Step();  // the filler
  EXPECT_EQ(filled, std::vector<int>{0});
  EXPECT_EQ(lastLayers[0].get(), built);
  EXPECT_EQ(lastLayers[1].get(), overlay->GetChild(0));
  EXPECT_EQ(built->FindChild("Loading"), nullptr);
  EXPECT_EQ(built->GetComponent<RectTransform>()->sizeDelta(), (Vector2{1024, 1000}));

  // Clearing must take the twin as well as the page; the step gives the destruction time to happen
  // before the children are counted.
  list->ClearPages();
  Step();
  EXPECT_TRUE(list->builtPages.empty());
  EXPECT_EQ(overlay->childCount(), 0);
}

// With pagesAround 0 just one page lives at a time. Scrolling to 3000 replaces page 0 by page 3
// before any frame has run, so the pending build of page 0 has to stop without calling the filler.
TEST_F(ZelkPanelMakerTest, APageScrolledAwayBeforeItIsBuiltIsNeverFilled) {
  Object* overlay = Object::Create("Overlay", list->panelRoot.get());
  RectTransform::Require(overlay);
  list->overlayContent = overlay;
  list->pagesAround = 0;
  BuildFivePages(-1);
  list->ScrollBy(3000);  // page 0 goes while its twin is still to come
  Step(4);
  EXPECT_EQ(filled, std::vector<int>{3});
}

// Dragging up raises the scroll position by the finger's distance in canvas units. After the
// release the speed starts at 10 units a frame and falls steadily until it reaches 0.
TEST_F(ZelkPanelMakerTest, ADragScrollsWithTheFingerAndCoastsToAStop) {
  BuildFivePages(-1);
  list->inputEnabled = true;
  const float unitsPerPixel = Canvas::UnitsPerPixel();
  // Up by 100 pixels over 4 frames: the content follows the finger.
  host().Drag({270, 300}, {270, 400}, 4);
  const float dragged = 100 * unitsPerPixel;
  EXPECT_GT(list->inertia, 0.0f);
  EXPECT_EQ(list->inertiaSign, 1.0f);
  // The release frame already coasts one step, just under 10 units.
  EXPECT_NEAR(list->scrollPos, dragged + 10 - 15 * static_cast<float>(world().frameTime()), 0.5f);
  const float released = list->scrollPos;
  int coastFrames = 0;
  // The frame limit ends the loop even if the inertia never runs out; the time check that follows
  // then fails instead of the test hanging.
  while (list->inertia > 0 && coastFrames < 1000) {
    Step();
    ++coastFrames;
  }
  // 10 units a frame falling by 15 a second: about two thirds of a second.
  EXPECT_NEAR(coastFrames * world().frameTime(), 10.0f / 15.0f, 0.05f);
  EXPECT_GT(list->scrollPos, released + 100);
  const float rest = list->scrollPos;
  // Once the inertia is 0 further frames must not move the list, hence the exact comparison.
  Step(10);
  EXPECT_EQ(list->scrollPos, rest);

  // Input off: a drag does nothing.
  list->inputEnabled = false;
  host().Drag({270, 300}, {270, 500}, 4);
  EXPECT_EQ(list->scrollPos, rest);
}

// Hitting a bound clears the inertia as well as clamping the position. Otherwise the list would go
// on coasting against the bound after the release.
TEST_F(ZelkPanelMakerTest, ADragPastABoundStopsThereWithNoCoast) {
  BuildFivePages(-1);
  list->inputEnabled = true;
  host().Drag({270, 600}, {270, 300}, 3);  // down: past the first page's bound
  EXPECT_FLOAT_EQ(list->scrollPos, -100);
  EXPECT_EQ(list->inertia, 0.0f);
}

TEST_F(ZelkPanelMakerTest, ATouchDragsOnlyWhileItMoves) {
  BuildFivePages(-1);
  list->inputEnabled = true;
  InputState& in = world().input();
  // Pointer and touch report the same place, and the pointer stays pressed to the end. What
  // changes in the last frame is the touch phase alone.
  in.PressPointer({270, 300});
  in.SetTouches({Touch{0, {270, 300}, TouchPhase::Began}});
  Step();
  in.MovePointer({270, 340});
  in.SetTouches({Touch{0, {270, 340}, TouchPhase::Moved}});
  Step();
  EXPECT_NEAR(list->scrollPos, 40 * Canvas::UnitsPerPixel(), 0.01f);
  EXPECT_FLOAT_EQ(list->inertia, list->inertiaStart);
  // Held still: the list coasts as if let go.
  in.SetTouches({Touch{0, {270, 340}, TouchPhase::Stationary}});
  Step();
  EXPECT_LT(list->inertia, list->inertiaStart);
}

// An items-per-page value below 1 counts as 1, so items 0 to 7 make eight pages. The small scroll
// makes the list look up its visible page with a page height of 0; the window must still hold
// between one and five pages, two on each side at most.
TEST_F(ZelkPanelMakerTest, ItemsPerPageAndPageHeightOfZeroDivideNothing) {
  list->itemsPerPage = 0;
  list->pageHeight = 0;
  list->lastIndex = 7;
  list->currentIndex = 5;
  list->BuildPanel();
  EXPECT_EQ(list->SafeItemsPerPage(), 1);
  EXPECT_EQ(list->pageCount, 8);
  list->ScrollBy(50);
  EXPECT_FALSE(list->builtPages.empty());
  EXPECT_LE(list->builtPages.size(), 5u);
  list->itemsPerPage = -3;
  list->BuildPanel();
  EXPECT_EQ(list->pageCount, 8);
}

}  // namespace
}  // namespace vandrel::test
