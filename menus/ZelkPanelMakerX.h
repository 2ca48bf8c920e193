#pragma once

#include <array>
#include <functional>
#include <vector>

#include "menus/PageWindow.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/core/Task.h"
#include "platform/ui/RectTransform.h"

namespace vandrel {

// The horizontal pager of the character carousel. Like the vertical list it keeps only the pages
// around the shown one, builds each from a template one layer per frame and hands it to the owner's
// filler; a drag leaves a short coast, and when the coast ends the pager jumps to the nearest whole
// page and reports it. `inertia` is above 0 while it still slides.
class ZelkPanelMakerX : public Component {
 public:
  // The page under `content` and its twin under `overlayContent` (empty without an overlay).
  using Layers = PageWindow::Layers;
  using PageBuilt = PageWindow::PageBuilt;
  using PageChanged = std::function<void(int page, int pageCount)>;

  Ref<Object> panelRoot;
  Ref<Object> content;
  Ref<RectTransform> contentRect;
  Ref<Object> overlayContent;
  Ref<RectTransform> overlayRect;
  Ref<Object> background;
  std::vector<Ref<Object>> builtPages;
  Ref<Object> pageTemplate;
  // -1: page 1 lies left of page 0 (the content moves right for later pages); +1: pages follow to the right.
  int direction = -1;
  int firstIndex = 0;
  float pageWidth = 1000.0f;
  int itemsPerPage = 4;
  int pagesAround = 2;
  float loadingDelay = 0.0f;
  float pageHeight = 1024.0f;
  int lastIndex = 0;
  int currentIndex = 0;
  int currentPage = 0;
  int pageCount = 1;
  float maxX = 0.0f;
  float minX = 0.0f;
  float scrollX = 0.0f;
  Color backgroundColor = Color::white();
  bool inputEnabled = false;
  // While this shows (a popup of the scene over the list), the list takes no drag and stands still.
  Ref<Object> inputBlocker;
  PageBuilt pageBuilt = &IgnorePageBuilt;
  bool snapToPage = true;
  float dragSpeed = 50.0f;
  float inertiaStart = 1.0f;
  float inertiaDecay = 4.0f;
  float inertia = 0.0f;
  float inertiaSign = 1.0f;
  PageChanged pageChanged = &IgnorePageChanged;

  static void IgnorePageBuilt(int, const Layers&) {}
  static void IgnorePageChanged(int, int) {}

  void BuildPanel();
  void ClearPages();
  void ScrollBy(float delta);
  void ShowPage(int page);
  void ApplyScrollPosition();
  void SnapToNearestPage();
  [[nodiscard]] Task BuildPageRoutine(int page);

  // The divisors as used: a page holds at least one item, and a page width of 0 counts as 1.
  [[nodiscard]] int ItemsPerPageUsed() const noexcept { return itemsPerPage > 0 ? itemsPerPage : 1; }
  [[nodiscard]] float PageWidthUsed() const noexcept { return pageWidth != 0.0f ? pageWidth : 1.0f; }

 protected:
  void OnUpdate() override;

};

}  // namespace vandrel
