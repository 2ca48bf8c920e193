/*
 * Scrolls a vertical list by moving its content object and letting PageWindow keep the pages near
 * the visible one. BuildPanel derives the bounds and start position; after that OnUpdate turns
 * drag or coast into a step, ScrollBy clamps it and PlaceContent applies it to content and overlay
 * alike. The sign of direction decides how pages are stacked, and with it the meaning of both
 * bounds, so the two cases are handled apart throughout.
 */
#include "menus/ZelkPanelMaker.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "menus/PageWindow.h"
#include "platform/ui/DragInput.h"
#include "platform/ui/Image.h"
#include "services/GlobalGameHelper.h"

namespace vandrel {

namespace {

// A page index from a real number, kept inside int (a damaged scene value must not overflow it).
int ToPage(double value) {
  const double low = std::numeric_limits<int>::min(), high = std::numeric_limits<int>::max();
  // Infinity and NaN become page 0. Other values round down, so -0.3 becomes -1, which the page
  // window accepts.
  if (!std::isfinite(value)) return 0;
  return static_cast<int>(std::clamp(std::floor(value), low, high));
}

RectTransform* RectOf(const Ref<Object>& obj) { return obj ? obj->GetComponent<RectTransform>() : nullptr; }

}  // namespace

void ZelkPanelMaker::BuildPanel() {
  if (direction == 0) direction = 1;
  contentRect = RectOf(content);
  overlayRect = RectOf(overlayContent);
  viewHeight = GlobalGameHelper::referenceHeight() - margin;
  if (background) {
    if (auto* image = background->GetComponent<Image>()) image->color = backgroundColor;
  }

  const int perPage = SafeItemsPerPage();
  // Taken in doubles so that extreme indices cannot overflow the subtraction.
  const double items = static_cast<double>(lastIndex) - static_cast<double>(firstIndex) + 1.0;
  // Items 0 to 9 at 4 per page make 2.5, so 3 pages. An empty range still counts as one.
  pageCount = std::max(1, ToPage(std::ceil(items / perPage)));

  const auto pages = static_cast<float>(pageCount);
  // The bounds must be known before ShowPage, as PagePosition reads them. With a view of 1600 and
  // 3 pages of 1000, this case gives lowerExtent 600 and upperBound -1500.
  if (direction < 0) {
    lowerExtent = viewHeight - pageHeight;
    upperBound = std::min(viewHeight - pages * pageHeight - 100.0f, -100.0f);
  } else {
    // The same sizes give upperBound 300, held between 100 and 300, and lowerExtent 2400, so
    // scrollPos runs from -2400 to 300.
    upperBound = std::max(std::min(viewHeight - pageHeight, 300.0f), 100.0f);
    lowerExtent = upperBound + pageHeight * (pages - 1.0f) + 100.0f;
  }

  const double offset = static_cast<double>(currentIndex) - static_cast<double>(firstIndex);
  // Index 9 at 4 per page starts on page 2; an index before the first starts on page 0.
  const int startPage = std::max(0, ToPage(offset / perPage));
  scrollPos = static_cast<float>(startPage) * pageHeight * static_cast<float>(-direction);
  if (direction < 0) {
    if (scrollPos > -upperBound && pageCount >= 2) scrollPos = -upperBound;
  } else {
    const double remainder = std::fmod(offset, static_cast<double>(perPage));
    // An item in the first third of its page shifts the start by 0.3 of a page. At 4 per page
    // these are the first two items.
    if (remainder < perPage / 3.0) scrollPos += 0.3f * pageHeight;
    if (scrollPos < -lowerExtent) scrollPos = -lowerExtent;
    if (scrollPos > upperBound) scrollPos = upperBound;
  }
  PlaceContent();
  ShowPage(startPage);
}

void ZelkPanelMaker::ScrollBy(float delta) {
  float target = scrollPos + delta;
  bool clamped = false;
  // Here upperBound is negative: -1500 allows -100 to 1600, which is 100 beyond the furthest start
  // position.
  if (direction < 0) {
    if (target < -100.0f) {
      target = -100.0f;
      clamped = true;
    } else if (target > 100.0f - upperBound) {
      target = 100.0f - upperBound;
      clamped = true;
    }
  } else {
    if (target > upperBound) {
      target = upperBound;
      clamped = true;
    } else if (target < -lowerExtent) {
      target = -lowerExtent;
      clamped = true;
    }
  }
  if (clamped) inertia = 0;
  scrollPos = target;
  PlaceContent();
  // The sign makes the page number grow in both directions: 1500 with direction -1 and height 1000
  // gives 1.5, so page 1.
  const double page = pageHeight > 0 ? static_cast<double>(scrollPos) * -direction / pageHeight : 0.0;
  ShowPage(ToPage(page));
}

void ZelkPanelMaker::PlaceContent() {
  RectTransform* rect = contentRect.get();
  if (rect == nullptr) return;
  const float x = rect->anchoredPosition().x;
  rect->SetAnchoredPosition({x, scrollPos});
  // The overlay copies x as well as y, so the twins stay lined up with their pages.
  if (RectTransform* overlay = overlayRect.get()) overlay->SetAnchoredPosition({x, scrollPos});
}

void ZelkPanelMaker::ShowPage(int page) {
  // Show calls the lambda before it returns, so a bare this is enough.
  PageWindow::Show(builtPages, overlayContent, page, pagesAround, pageCount,
                   [this](int p) { StartTask(BuildPageRoutine(p)); });
}

void ZelkPanelMaker::ClearPages() { PageWindow::Clear(builtPages, overlayContent); }

Vector2 ZelkPanelMaker::PagePosition(int page) const {
  const float p = static_cast<float>(page);
  // With lowerExtent 600 and height 1000, page 2 sits at -1400 for direction -1.
  return {512.0f, direction < 0 ? lowerExtent - p * pageHeight : upperBound + p * pageHeight};
}

Task ZelkPanelMaker::BuildPageRoutine(int page) {
  // pageBuilt is copied into the task here, so replacing it later does not affect builders already
  // started.
  return PageWindow::Build(page, PagePosition(page), {1024.0f, pageHeight}, pageTemplate, {content, overlayContent},
                           loadingDelay, builtPages, pageBuilt);
}

void ZelkPanelMaker::OnUpdate() {
  // Returning before DragStep also freezes the inertia, so a coast resumes once the blocker hides.
  if (!inputEnabled || PageWindow::Blocked(inputBlocker)) return;
  const DragInput& drag = DragInput::Current();
  if (const auto step = PageWindow::DragStep(drag.dragging(), drag.axisY(), dragSpeed, inertiaStart, inertiaDecay,
                                             inertia, inertiaSign))
    ScrollBy(*step);
}

}  // namespace vandrel
