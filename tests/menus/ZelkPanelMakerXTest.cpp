/*
 * Drives a horizontal pager and checks its bounds, page window, snapping and page-change reports.
 * Tests set the fields, call BuildPanel, then move the content by ScrollBy, by simulated drags or
 * by placing it where a coast would end. The two callbacks append to vectors in the fixture, so a
 * test can tell both what was reported and how often. Building and scrolling give no page-change
 * report; one comes when the movement ends in SnapToNearestPage.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "menus/ZelkPanelMakerX.h"
#include "platform/core/Object.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "support/WorldFixture.h"

namespace vandrel {
namespace {

// A pager on a canvas with a page template whose "Loading" child goes once the page is built.
class ZelkPanelMakerXTest : public test::WorldFixture {
 protected:
  ZelkPanelMakerXTest() {
    Object* canvas = Object::Create("Canvas");
    canvas->AddComponent<Canvas>();
    Object* content = Object::Create("Content", canvas);
    RectTransform::Require(content)->SetSizeDelta({1000, 1024});
    Object* tpl = Object::CreateTemplate("Page");
    RectTransform::Require(tpl);
    Object::Create("Loading", tpl);
    pager_ = canvas->AddComponent<ZelkPanelMakerX>();
    pager_->content = content;
    pager_->pageTemplate = tpl;
    // One item a page makes item and page numbers equal, so currentIndex can be read as the start
    // page.
    pager_->itemsPerPage = 1;
    pager_->firstIndex = 0;
    pager_->lastIndex = 4;  // five pages
    pager_->pageChanged = [this](int page, int count) { changes_.push_back({page, count}); };
    pager_->pageBuilt = [this](int page, const ZelkPanelMakerX::Layers&) { built_.push_back(page); };
  }

  // Left unsorted, so comparisons also pin the order: builtPages runs from the lowest page to the
  // highest, even after the window has moved.
  [[nodiscard]] std::vector<std::string> PageNames() const {
    std::vector<std::string> names;
    for (const auto& p : pager_->builtPages)
      if (p) names.push_back(p->name());
    return names;
  }
  // The end of a coast that left the content at x.
  void CoastEndsAt(float x) {
    pager_->scrollX = x;
    pager_->SnapToNearestPage();
  }

  ZelkPanelMakerX* pager_ = nullptr;
  std::vector<std::pair<int, int>> changes_;
  std::vector<int> built_;
};

// A page's place and the scroll position that shows it are opposite numbers. With direction -1
// page 1 lies at -1000 and page 3 is shown at scroll 3000; direction 1 flips both signs.
TEST_F(ZelkPanelMakerXTest, BoundsAndPagePlacementFollowTheDirection) {
  struct Case {
    int direction;
    float minX, maxX, page3X, pageOneAt;
  } cases[] = {{-1, 0, 4000, 3000, -1000}, {1, -4000, 0, -3000, 1000}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.direction);
    pager_->ClearPages();
    pager_->direction = c.direction;
    pager_->currentIndex = 3;
    pager_->BuildPanel();
    EXPECT_EQ(pager_->pageCount, 5);
    EXPECT_EQ(pager_->minX, c.minX);
    EXPECT_EQ(pager_->maxX, c.maxX);
    EXPECT_EQ(pager_->currentPage, 3);
    EXPECT_EQ(pager_->scrollX, c.page3X);
    EXPECT_EQ(pager_->content->GetComponent<RectTransform>()->anchoredPosition().x, c.page3X);
    // Starting on page 3, the window reaches from 1 to 4, so page 1 is among the built ones.
    for (const auto& p : pager_->builtPages) {
      if (p && p->name() == "1") {
        EXPECT_EQ(p->GetComponent<RectTransform>()->anchoredPosition().x, c.pageOneAt);
      }
    }
    Step();
  }
}

// No overlay is set here, so the filler follows after a single frame.
TEST_F(ZelkPanelMakerXTest, ThePageWindowKeepsTwoPagesEachSideAndTheFillerComesAFrameAfter) {
  pager_->direction = -1;
  pager_->currentIndex = 0;
  pager_->BuildPanel();
  EXPECT_EQ(PageNames(), (std::vector<std::string>{"0", "1", "2"}));
  EXPECT_TRUE(built_.empty());
  EXPECT_TRUE(changes_.empty()) << "building reports no page change";
  Step();
  EXPECT_EQ(built_, (std::vector<int>{0, 1, 2}));
  for (const auto& p : pager_->builtPages) EXPECT_EQ(p->FindChild("Loading"), nullptr);
  // The window moves inside ScrollBy itself: the names are right before another frame runs. Page 4
  // would allow 2 to 6, cut to 2 to 4.
  pager_->ScrollBy(4000);
  EXPECT_EQ(pager_->currentPage, 4);
  EXPECT_EQ(PageNames(), (std::vector<std::string>{"2", "3", "4"}));
}

// An exact half goes to the even page: 2500 is 2.5 pages and gives 2, while 3500 is 3.5 and gives
// 4. Rounding halves up would give 3 for the first.
TEST_F(ZelkPanelMakerXTest, ACoastSnapsToTheNearestPageHalfwayToTheEvenOne) {
  pager_->direction = -1;
  pager_->BuildPanel();
  struct Case {
    float at;
    int page;
  } cases[] = {{2400, 2}, {2600, 3}, {2500, 2}, {3500, 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.at);
    changes_.clear();
    CoastEndsAt(c.at);
    EXPECT_EQ(pager_->currentPage, c.page);
    EXPECT_EQ(pager_->scrollX, 1000.0f * static_cast<float>(c.page));
    ASSERT_EQ(changes_.size(), 1u) << "one report per snap";
    EXPECT_EQ(changes_[0], (std::pair<int, int>{c.page, 5}));
    // A further frame at rest must not report the same snap again.
    Step();
    EXPECT_EQ(changes_.size(), 1u);
  }
}

// With snapping off the reported page is the one the position has reached, not the nearest: 2700 /
// 1000 gives 2, where snapping would move on to 3.
TEST_F(ZelkPanelMakerXTest, WithoutSnappingTheContentStaysAndTheFloorPageIsReported) {
  pager_->direction = -1;
  pager_->snapToPage = false;
  pager_->BuildPanel();
  pager_->ScrollBy(2700);  // the coast's last step
  pager_->SnapToNearestPage();
  EXPECT_EQ(pager_->scrollX, 2700.0f);
  ASSERT_EQ(changes_.size(), 1u);
  EXPECT_EQ(changes_[0].first, 2);
}

// BuildPanel does not clamp the start, so item 9 puts the content at -9000 although the last page
// is at -4000. Any scroll step applies the bounds, even one of length 0.
TEST_F(ZelkPanelMakerXTest, AStartPastTheLastItemComesBackToTheBoundOnTheFirstStep) {
  pager_->direction = 1;
  pager_->currentIndex = 9;
  pager_->BuildPanel();
  EXPECT_EQ(pager_->scrollX, -9000.0f);
  pager_->ScrollBy(0);
  EXPECT_EQ(pager_->scrollX, -4000.0f);
  EXPECT_EQ(pager_->currentPage, 4);
}

// Follows one drag from press to snap. No page change may be reported while the finger is down,
// and exactly one after the coast.
TEST_F(ZelkPanelMakerXTest, ADragFromThePointerScrollsCoastsAndSnaps) {
  pager_->direction = 1;
  pager_->inputEnabled = true;
  pager_->BuildPanel();
  Step();
  // Leftwards drag of 300 pixels over three frames: the content follows the finger.
  const float units = 100 * Canvas::UnitsPerPixel();
  host().Press({400, 500});
  Step();
  for (int i = 1; i <= 3; ++i) {
    world().input().MovePointer({400.0f - 100.0f * static_cast<float>(i), 500});
    Step();
    EXPECT_GT(pager_->inertia, 0.0f) << "moving";
  }
  EXPECT_NEAR(pager_->scrollX, -3 * units, 0.01f);
  EXPECT_TRUE(changes_.empty());
  host().Release();
  // The coast lasts a quarter of a second at 4 a second, then the pager snaps once.
  int frames = 0;
  // The inertia falls from 1 by 4 a second, so the loop should end after 1 / 4 = 0.25 s; the frame
  // limit keeps a coast that never ends from hanging the test.
  while (pager_->inertia > 0 && frames < 100) {
    Step();
    ++frames;
  }
  EXPECT_NEAR(frames * world().frameTime(), 0.25, 0.02);
  ASSERT_EQ(changes_.size(), 1u);
  // Uses the snap's own rounding on the dragged distance alone. At about 1.9 units a pixel, 300
  // pixels are some 570 units, or 0.57 pages, which gives page 1.
  const int expected = static_cast<int>(std::nearbyint(3 * units / 1000));
  EXPECT_EQ(changes_[0].first, expected);
  EXPECT_EQ(pager_->scrollX, -1000.0f * static_cast<float>(expected));
}

// A snap needs the inertia to drop from above 0 to 0. The first drag is stopped at the bound at
// once and never gains any, so nothing is reported.
TEST_F(ZelkPanelMakerXTest, ADragIntoABoundStopsThereAndSnapsAtOnce) {
  pager_->direction = 1;
  pager_->inputEnabled = true;
  pager_->BuildPanel();
  host().Press({100, 500});
  Step();
  world().input().MovePointer({400, 500});  // rightwards at page 0: past the upper bound
  Step();
  EXPECT_EQ(pager_->scrollX, 0.0f);
  EXPECT_EQ(pager_->inertia, 0.0f);
  EXPECT_TRUE(changes_.empty()) << "the inertia never rose above 0 this frame";
  // Moving back inside the range builds up inertia; the next move runs into the bound again, and
  // this time the drop to 0 triggers the snap before the finger is lifted.
  world().input().MovePointer({300, 500});
  Step();
  EXPECT_GT(pager_->inertia, 0.0f);
  world().input().MovePointer({600, 500});
  Step();
  EXPECT_EQ(pager_->scrollX, 0.0f);
  ASSERT_EQ(changes_.size(), 1u) << "hitting the bound zeroes the inertia and snaps in that frame";
  // Page 0 is also where the drag began: a snap is reported even when it ends on the starting
  // page.
  EXPECT_EQ(changes_[0].first, 0);
  host().Release();
}

// A move this slight shifts the content but leaves the inertia at 0. As the snap waits for a coast
// to end, the content stays about 1.9 units off page 2.
TEST_F(ZelkPanelMakerXTest, SmallMovementsMoveTheContentWithoutACoastOrASnap) {
  pager_->direction = 1;
  pager_->inputEnabled = true;
  pager_->currentIndex = 2;
  pager_->BuildPanel();
  host().Press({300, 500});
  Step();
  world().input().MovePointer({299, 500});  // about 1.9 units: an axis of 0.04
  Step();
  host().Release();
  // Leaves time for a coast or snap to show up if one had been started.
  Step(30);
  EXPECT_EQ(pager_->inertia, 0.0f);
  EXPECT_TRUE(changes_.empty());
  EXPECT_NEAR(pager_->scrollX, -2000.0f - Canvas::UnitsPerPixel(), 0.01f);
}

// Items per page of 0 counts as 1, giving five pages for items 0 to 4. For a page width of 0 the
// exact positions are left open: scrolling and snapping must merely give a finite position and a
// page from 0 to 4.
TEST_F(ZelkPanelMakerXTest, ZeroItemsPerPageAndZeroPageWidthAreNotDivisors) {
  pager_->itemsPerPage = 0;
  pager_->pageWidth = 0;
  pager_->currentIndex = 2;
  pager_->BuildPanel();
  EXPECT_EQ(pager_->pageCount, 5) << "a page holds at least one item";
  EXPECT_EQ(pager_->currentPage, 2);
  pager_->ScrollBy(0.5f);
  CoastEndsAt(1.6f);
  EXPECT_TRUE(std::isfinite(pager_->scrollX));
  EXPECT_GE(pager_->currentPage, 0);
  EXPECT_LE(pager_->currentPage, 4);
}

}  // namespace
}  // namespace vandrel
