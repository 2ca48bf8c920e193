#include "menus/ZelkPanelMakerX.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/Time.h"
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
  pageCount = std::max(1, static_cast<int>(std::ceil(static_cast<double>(lastIndex - firstIndex + 1) / perPage)));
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
  if (RectTransform* overlay = overlayRect.get()) overlay->SetAnchoredPosition({scrollX, rect->anchoredPosition().y});
}

void ZelkPanelMakerX::ScrollBy(float delta) {
  float target = scrollX + delta;
  if (target <= minX) {
    target = minX;
    inertia = 0;
  } else if (target >= maxX) {
    target = maxX;
    inertia = 0;
  }
  scrollX = target;
  ApplyScrollPosition();
  ShowPage(static_cast<int>(std::floor(scrollX * static_cast<float>(-direction) / PageWidthUsed())));
}

void ZelkPanelMakerX::SnapToNearestPage() {
  if (snapToPage) {
    // Halfway goes to the even neighbour.
    ShowPage(static_cast<int>(std::nearbyint(scrollX * static_cast<float>(-direction) / PageWidthUsed())));
    scrollX = -static_cast<float>(currentPage) * PageWidthUsed() * static_cast<float>(direction);
    ApplyScrollPosition();
  }
  if (pageChanged) pageChanged(currentPage, pageCount);
}

void ZelkPanelMakerX::OnUpdate() {
  if (!inputEnabled) return;
  const float before = inertia;
  const DragInput& drag = DragInput::Current();
  if (drag.dragging()) {
    const float axis = drag.axisX();
    if (std::fabs(axis) > 0.05f) {
      inertia = inertiaStart;
      inertiaSign = axis > 0 ? 1.0f : -1.0f;
    }
    ScrollBy(axis * dragSpeed);
  } else if (inertia > 0) {
    inertia -= Time::deltaTime() * inertiaDecay;
    ScrollBy(inertia * inertiaSign);
  }
  if (before > 0 && inertia <= 0) SnapToNearestPage();
}

void ZelkPanelMakerX::ShowPage(int page) {
  currentPage = page;
  const int from = std::max(0, page - pagesAround);
  const int to = std::min(pageCount - 1, page + pagesAround);
  std::vector<bool> present(static_cast<size_t>(std::max(0, to - from + 1)), false);
  const std::vector<Ref<Object>> snapshot = builtPages;
  for (const Ref<Object>& ref : snapshot) {
    Object* built = ref.get();
    if (!built) continue;
    bool wanted = false;
    for (int p = from; p <= to && !wanted; ++p)
      if (built->name() == std::to_string(p)) {
        present[static_cast<size_t>(p - from)] = true;
        wanted = true;
      }
    if (!wanted) DropPage(built);
  }
  // Pages that vanished some other way are forgotten too.
  std::erase_if(builtPages, [](const Ref<Object>& r) { return !r; });
  for (int p = from; p <= to; ++p)
    if (!present[static_cast<size_t>(p - from)]) StartTask(BuildPageRoutine(p));
}

void ZelkPanelMakerX::DropPage(Object* page) {
  if (Object* overlay = overlayContent.get())
    if (Object* twin = overlay->FindChild(page->name())) Object::Destroy(twin);
  Object::Destroy(page);
  std::erase_if(builtPages, [page](const Ref<Object>& r) { return r.get() == page; });
}

void ZelkPanelMakerX::ClearPages() {
  for (const Ref<Object>& ref : builtPages)
    if (Object* page = ref.get()) {
      if (Object* overlay = overlayContent.get())
        if (Object* twin = overlay->FindChild(page->name())) Object::Destroy(twin);
      Object::Destroy(page);
    }
  builtPages.clear();
}

Task ZelkPanelMakerX::BuildPageRoutine(int page) {
  const Vector2 position{static_cast<float>(page) * pageWidth * static_cast<float>(direction), 0.0f};
  const Vector2 size{pageWidth, pageHeight};
  Ref<Object> parents[2] = {content, overlayContent};
  const int layerCount = overlayContent ? 2 : 1;
  Layers layers;
  for (int layer = 0; layer < layerCount; ++layer) {
    const Object* tpl = pageTemplate.get();
    Object* parent = parents[layer].get();
    if (tpl && parent) {
      Object* made = Object::Instantiate(*tpl, parent, false);
      RectTransform* rect = RectTransform::Require(made);
      rect->SetAnchoredPosition(position);
      rect->SetSize(size);
      made->SetName(std::to_string(page));
      if (layer == 0) builtPages.emplace_back(made);
      layers[static_cast<size_t>(layer)] = made;
    }
    co_await NextFrame();
    if (Object* made = layers[static_cast<size_t>(layer)].get())
      if (Object* loading = made->FindChild("Loading")) Object::Destroy(loading, loadingDelay);
  }
  if (layers[0] && pageBuilt) pageBuilt(page, layers);
  co_await NextFrame();
}

}  // namespace vandrel
