#include "menus/ZelkPanelMaker.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "platform/core/Time.h"
#include "platform/ui/DragInput.h"
#include "platform/ui/Image.h"
#include "services/GlobalGameHelper.h"

namespace vandrel {

namespace {

// A page index from a real number, kept inside int (a damaged scene value must not overflow it).
int ToPage(double value) {
  const double low = std::numeric_limits<int>::min(), high = std::numeric_limits<int>::max();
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
  const double items = static_cast<double>(lastIndex) - static_cast<double>(firstIndex) + 1.0;
  pageCount = std::max(1, ToPage(std::ceil(items / perPage)));

  const auto pages = static_cast<float>(pageCount);
  if (direction < 0) {
    lowerExtent = viewHeight - pageHeight;
    upperBound = std::min(viewHeight - pages * pageHeight - 100.0f, -100.0f);
  } else {
    upperBound = std::max(std::min(viewHeight - pageHeight, 300.0f), 100.0f);
    lowerExtent = upperBound + pageHeight * (pages - 1.0f) + 100.0f;
  }

  const double offset = static_cast<double>(currentIndex) - static_cast<double>(firstIndex);
  const int startPage = std::max(0, ToPage(offset / perPage));
  scrollPos = static_cast<float>(startPage) * pageHeight * static_cast<float>(-direction);
  if (direction < 0) {
    if (scrollPos > -upperBound && pageCount >= 2) scrollPos = -upperBound;
  } else {
    const double remainder = std::fmod(offset, static_cast<double>(perPage));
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
  const double page = pageHeight > 0 ? static_cast<double>(scrollPos) * -direction / pageHeight : 0.0;
  ShowPage(ToPage(page));
}

void ZelkPanelMaker::PlaceContent() {
  RectTransform* rect = contentRect.get();
  if (rect == nullptr) return;
  const float x = rect->anchoredPosition().x;
  rect->SetAnchoredPosition({x, scrollPos});
  if (RectTransform* overlay = overlayRect.get()) overlay->SetAnchoredPosition({x, scrollPos});
}

void ZelkPanelMaker::DropTwin(const Object& page) {
  if (!overlayContent) return;
  if (Object* twin = overlayContent->FindChild(page.name())) Object::Destroy(twin);
}

void ZelkPanelMaker::ShowPage(int page) {
  // The window in 64 bits: page +- pagesAround must not overflow near the ends of int.
  const long long low = std::max(0LL, static_cast<long long>(page) - pagesAround);
  const long long high = std::min(static_cast<long long>(pageCount) - 1, static_cast<long long>(page) + pagesAround);
  std::vector<long long> missing;
  for (long long p = low; p <= high; ++p) missing.push_back(p);

  const std::vector<Ref<Object>> snapshot = builtPages;
  for (const Ref<Object>& built : snapshot) {
    auto wanted = std::find_if(missing.begin(), missing.end(),
                               [&](long long p) { return built && built->name() == std::to_string(p); });
    if (wanted != missing.end()) {
      missing.erase(wanted);
      continue;
    }
    if (built) {
      DropTwin(*built);
      Object::Destroy(built.get());
    }
    std::erase(builtPages, built);
  }
  for (long long p : missing) StartTask(BuildPageRoutine(static_cast<int>(p)));
}

void ZelkPanelMaker::ClearPages() {
  for (const Ref<Object>& page : builtPages) {
    if (!page) continue;
    DropTwin(*page);
    Object::Destroy(page.get());
  }
  builtPages.clear();
}

Vector2 ZelkPanelMaker::PagePosition(int page) const {
  const float p = static_cast<float>(page);
  return {512.0f, direction < 0 ? lowerExtent - p * pageHeight : upperBound + p * pageHeight};
}

Task ZelkPanelMaker::BuildPageRoutine(int page) {
  const Vector2 position = PagePosition(page);
  const std::array<Ref<Object>, 2> parents{content, overlayContent};
  const int layerCount = overlayContent ? 2 : 1;
  Layers layers;
  for (int layer = 0; layer < layerCount; ++layer) {
    Object* parent = parents[static_cast<size_t>(layer)].get();
    if (!pageTemplate || parent == nullptr) co_return;
    Object* made = Object::Instantiate(*pageTemplate, parent, false);
    RectTransform* rect = RectTransform::Require(made);
    rect->SetAnchoredPosition(position);
    rect->SetSize({1024.0f, pageHeight});
    made->SetName(std::to_string(page));
    if (layer == 0) builtPages.push_back(made);
    layers[static_cast<size_t>(layer)] = made;
    Ref<Object> placed = made;
    co_await NextFrame();
    if (placed) {
      if (Object* loading = placed->FindChild("Loading")) Object::Destroy(loading, loadingDelay);
    }
  }
  if (layers[0]) pageBuilt(page, layers);
  co_await NextFrame();
}

void ZelkPanelMaker::OnUpdate() {
  if (!inputEnabled) return;
  const DragInput& drag = DragInput::Current();
  if (drag.dragging()) {
    const float axis = drag.axisY();
    if (std::fabs(axis) > 0.05f) {
      inertia = inertiaStart;
      inertiaSign = axis > 0 ? 1.0f : -1.0f;
    }
    ScrollBy(axis * dragSpeed);
  } else if (inertia > 0) {
    inertia -= Time::deltaTime() * inertiaDecay;
    ScrollBy(inertia * inertiaSign);
  }
}

}  // namespace vandrel
