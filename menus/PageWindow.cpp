/*
 * Keeps a small run of pages alive around the shown one, for two list components that own the page
 * vector and the inertia and pass them in by reference. Show destroys what left the window and
 * asks the owner to start a Build for each gap. Build names each object after its page number, and
 * that name is the key by which Show recognises a page and DropTwin finds its copy under the
 * overlay.
 */
#include "menus/PageWindow.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/Time.h"
#include "platform/ui/RectTransform.h"

namespace vandrel {

void PageWindow::DropTwin(const Ref<Object>& overlay, const Object& page) {
  if (!overlay) return;
  if (Object* twin = overlay->FindChild(page.name())) Object::Destroy(twin);
}

// Page 5 with around 2 and count 7 gives low 3 and high 6. A page of -1, which a list scrolled a
// little past its start can ask for, still gives 0 to 1.
void PageWindow::Show(std::vector<Ref<Object>>& builtPages, const Ref<Object>& overlay, int page, int around, int count,
                      const std::function<void(int page)>& build) {
  // The window in 64 bits: page +- around must not overflow near the ends of int.
  const long long low = std::max(0LL, static_cast<long long>(page) - around);
  const long long high = std::min(static_cast<long long>(count) - 1, static_cast<long long>(page) + around);
  std::vector<long long> missing;
  for (long long p = low; p <= high; ++p) missing.push_back(p);

  // Entries are erased from builtPages inside the loop, so the loop walks a copy.
  const std::vector<Ref<Object>> snapshot = builtPages;
  for (const Ref<Object>& built : snapshot) {
    auto wanted = std::find_if(missing.begin(), missing.end(),
                               [&](long long p) { return built && built->name() == std::to_string(p); });
    // A match is struck off the missing list, so a second page of the same number finds no match
    // and is destroyed as a duplicate.
    if (wanted != missing.end()) {
      missing.erase(wanted);
      continue;
    }
    if (built) {
      // The twin goes first because its lookup needs the page's name.
      DropTwin(overlay, *built);
      Object::Destroy(built.get());
    }
    std::erase(builtPages, built);
  }
  for (long long p : missing) build(static_cast<int>(p));
}

std::optional<float> PageWindow::DragStep(bool dragging, float axis, float dragSpeed, float inertiaStart,
                                          float inertiaDecay, float& inertia, float& inertiaSign) {
  // An axis of 0.03 still scrolls the list, but leaves inertia and its sign as they were.
  if (dragging) {
    if (std::fabs(axis) > 0.05f) {
      inertia = inertiaStart;
      inertiaSign = axis > 0 ? 1.0f : -1.0f;
    }
    return axis * dragSpeed;
  }
  if (inertia <= 0) return std::nullopt;
  // The decay comes before the step is returned. An inertia of 10 with a decay of 15 coasts for
  // about two thirds of a second.
  inertia -= Time::deltaTime() * inertiaDecay;
  return inertia * inertiaSign;
}

void PageWindow::Clear(std::vector<Ref<Object>>& builtPages, const Ref<Object>& overlay) {
  for (const Ref<Object>& page : builtPages) {
    if (!page) continue;
    DropTwin(overlay, *page);
    Object::Destroy(page.get());
  }
  builtPages.clear();
}

// The arguments taken by value live in the task across its waits. builtPages is a reference, so
// the owner's vector has to outlive the task.
Task PageWindow::Build(int page, Vector2 position, Vector2 size, Ref<Object> pageTemplate, Layers parents,
                       float loadingDelay, std::vector<Ref<Object>>& builtPages, PageBuilt filler) {
  const int layerCount = parents[1] ? 2 : 1;
  Layers layers;
  for (int layer = 0; layer < layerCount; ++layer) {
    Object* parent = parents[static_cast<size_t>(layer)].get();
    // Checked again for each layer, since a frame passes between them and the parent may have
    // gone.
    if (!pageTemplate || parent == nullptr) co_return;
    Object* made = Object::Instantiate(*pageTemplate, parent, false);
    RectTransform* rect = RectTransform::Require(made);
    rect->SetAnchoredPosition(position);
    rect->SetSize(size);
    made->SetName(std::to_string(page));
    // Only the content page is recorded; its twin is reached through the shared name.
    if (layer == 0) builtPages.push_back(made);
    layers[static_cast<size_t>(layer)] = made;
    // Held as a Ref because the page can be destroyed by Show or Clear during the wait.
    Ref<Object> placed = made;
    co_await NextFrame();
    if (placed) {
      if (Object* loading = placed->FindChild("Loading")) Object::Destroy(loading, loadingDelay);
    }
  }
  if (layers[0] && filler) filler(page, layers);
  co_await NextFrame();
}

}  // namespace vandrel
