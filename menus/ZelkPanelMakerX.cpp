/*
 * Scrolls a horizontal carousel and settles it on a page when its movement ends. OnUpdate feeds
 * drag or coast steps to ScrollBy, which clamps them and updates the page window; when inertia
 * runs out, SnapToNearestPage aligns the content and reports the page to the owner. currentPage is
 * shared by these steps: it follows the scroll position rounded down while moving and the nearest
 * page after a snap.
 */
#include "menus/ZelkPanelMakerX.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "menus/PageWindow.h"
#include "platform/ui/DragInput.h"
#include "platform/ui/Image.h"

namespace vandrel {

void ZelkPanelMakerX::BuildPanel() {
  if (direction == 0) direction = 1;
  contentRect = content ? RectTransform::Require(content.get()) : nullptr;
  overlayRect = overlayContent ? RectTransform::Require(overlayContent.get()) : nullptr;
  if (Object* bg = background.get())
    if (auto* image = bg->GetComponent<Image>()) image->color = backgroundColor;

  const int perPage = ItemsPerPageUsed();
  const float width = PageWidthUsed();
  // At least one page even for an empty range; 10 items at 4 per page make 3.
  pageCount = std::max(1, static_cast<int>(std::ceil(static_cast<double>(lastIndex - firstIndex + 1) / perPage)));
  // Three pages of width 800 give 0 to 1600 for a negative direction and -1600 to 0 for a positive
  // one.
  if (direction < 0) {
    minX = 0;
    maxX = width * static_cast<float>(pageCount - 1);
  } else {
    minX = width * static_cast<float>(1 - pageCount);
    maxX = 0;
  }
  currentPage = std::max(0, static_cast<int>(std::floor(static_cast<double>(currentIndex - firstIndex) / perPage)));
  // Not clamped: a current item past the last starts outside the bounds, and the first step brings it back.
  scrollX = -static_cast<float>(currentPage) * width * static_cast<float>(direction);
  ApplyScrollPosition();
  ShowPage(currentPage);
}

void ZelkPanelMakerX::ApplyScrollPosition() {
  RectTransform* rect = contentRect.get();
  if (!rect) return;
  rect->SetAnchoredPosition({scrollX, rect->anchoredPosition().y});
  // The overlay takes both coordinates from the content so that the twins cover their pages.
  if (RectTransform* overlay = overlayRect.get()) overlay->SetAnchoredPosition({scrollX, rect->anchoredPosition().y});
}

void ZelkPanelMakerX::ScrollBy(float delta) {
  float target = scrollX + delta;
  // Reaching a bound exactly also ends the coast, which lets OnUpdate settle the carousel in the
  // same frame.
  if (target <= minX) {
    target = minX;
    inertia = 0;
  } else if (target >= maxX) {
    target = maxX;
    inertia = 0;
  }
  scrollX = target;
  ApplyScrollPosition();
  // Rounds down: -1200 with width 800 and direction 1 is 1.5, so page 1 counts as current until
  // the snap.
  ShowPage(static_cast<int>(std::floor(scrollX * static_cast<float>(-direction) / PageWidthUsed())));
}

void ZelkPanelMakerX::SnapToNearestPage() {
  if (snapToPage) {
    // Halfway goes to the even neighbour.
    ShowPage(static_cast<int>(std::nearbyint(scrollX * static_cast<float>(-direction) / PageWidthUsed())));
    scrollX = -static_cast<float>(currentPage) * PageWidthUsed() * static_cast<float>(direction);
    ApplyScrollPosition();
  }
  // Called after each coast, with or without snapping and even if the page is the same as before,
  // so the owner has to filter repeats.
  if (pageChanged) pageChanged(currentPage, pageCount);
}

void ZelkPanelMakerX::OnUpdate() {
  if (!inputEnabled || PageWindow::Blocked(inputBlocker)) return;
  // Read before DragStep and ScrollBy, as either may bring the inertia down to zero. Comparing the
  // two values catches the one frame in which the coast ends, by decay or at a bound.
  const float before = inertia;
  const DragInput& drag = DragInput::Current();
  if (const auto step = PageWindow::DragStep(drag.dragging(), drag.axisX(), dragSpeed, inertiaStart, inertiaDecay,
                                             inertia, inertiaSign))
    ScrollBy(*step);
  if (before > 0 && inertia <= 0) SnapToNearestPage();
}

void ZelkPanelMakerX::ShowPage(int page) {
  // Stored unclamped; the page window does its own limiting to existing pages.
  currentPage = page;
  PageWindow::Show(builtPages, overlayContent, page, pagesAround, pageCount,
                   [this](int p) { StartTask(BuildPageRoutine(p)); });
}

void ZelkPanelMakerX::ClearPages() { PageWindow::Clear(builtPages, overlayContent); }

Task ZelkPanelMakerX::BuildPageRoutine(int page) {
  // Page p lies at p widths along direction, the exact opposite of the scroll position that shows
  // it: page 2 at 1600 is brought to 0 by a scrollX of -1600.
  return PageWindow::Build(page, {static_cast<float>(page) * pageWidth * static_cast<float>(direction), 0.0f},
                           {pageWidth, pageHeight}, pageTemplate, {content, overlayContent}, loadingDelay, builtPages,
                           pageBuilt);
}

}  // namespace vandrel
