#pragma once

#include <array>
#include <functional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/core/Task.h"
#include "platform/ui/RectTransform.h"

namespace vandrel {

// The vertical list of the menu scenes. It never places items: it keeps the pages near the visible
// one alive, builds each from `pageTemplate` (one layer a frame) and hands it to the owner's
// `pageBuilt`, which puts the items on it. Dragging scrolls `content`; a clear drag leaves `inertia`
// that coasts down to 0 (item clicks wait for it).
//
// Pages are anchored at x 512 and y `lowerExtent` - p * `pageHeight` (direction -1) or `upperBound` +
// p * `pageHeight` (+1), 1024 x `pageHeight`, so the page template's anchors and pivot decide which
// edge of the page that point is.
class ZelkPanelMaker : public Component {
 public:
  // Entry 0: the page under `content`; entry 1: its twin under `overlayContent`, or none.
  using Layers = std::array<Ref<Object>, 2>;
  using PageBuilt = std::function<void(int page, const Layers& layers)>;

  Ref<Object> panelRoot;
  Ref<Object> content;
  Ref<RectTransform> contentRect;
  Ref<Object> overlayContent;
  Ref<RectTransform> overlayRect;
  Ref<Object> background;
  std::vector<Ref<Object>> builtPages;
  Ref<Object> pageTemplate;
  int direction = -1;
  int firstIndex = 0;
  float pageHeight = 1000;
  int itemsPerPage = 4;
  int pagesAround = 2;
  float margin = 200;
  float loadingDelay = 0;
  int lastIndex = 0;
  int currentIndex = 0;
  int pageCount = 1;
  float lowerExtent = 0;
  float upperBound = 0;
  float scrollPos = 0;
  float viewHeight = 0;
  Color backgroundColor = Color::white();
  bool inputEnabled = false;
  // While this shows (a popup of the scene over the list), the list takes no drag and stands still.
  Ref<Object> inputBlocker;
  PageBuilt pageBuilt = &IgnorePageBuilt;
  float dragSpeed = 50;
  float inertiaStart = 10;
  float inertiaDecay = 15;
  float inertia = 0;
  float inertiaSign = 1;

  static void IgnorePageBuilt(int /*page*/, const Layers& /*layers*/) {}

  // Works out the geometry and bounds, puts `content` at the page of `currentIndex` and shows it.
  void BuildPanel();
  // Moves `content` by delta within the bounds; a clamp stops the coast.
  void ScrollBy(float delta);
  // Destroys every built page and its twin. Builders still running are left to find them gone.
  void ClearPages();
  // Keeps the pages within `pagesAround` of this one and starts builders for the missing ones.
  void ShowPage(int page);
  [[nodiscard]] Task BuildPageRoutine(int page);

  // Where page p is anchored under `content`.
  [[nodiscard]] Vector2 PagePosition(int page) const;
  // Items per page and page height as divisors: zero or less would divide by zero.
  [[nodiscard]] int SafeItemsPerPage() const noexcept { return itemsPerPage > 0 ? itemsPerPage : 1; }

 protected:
  void OnUpdate() override;

 private:
  void PlaceContent();
};

}  // namespace vandrel
