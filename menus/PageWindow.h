#pragma once

#include <array>
#include <functional>
#include <optional>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/core/Task.h"

namespace vandrel {

// What both paged lists do with their pages: keep only the window around the shown page alive, build
// each page from a template one layer per frame (a twin under the overlay when there is one), and
// hand the finished page to the owner's filler.
class PageWindow {
 public:
  // The page under the content and its twin under the overlay (empty without an overlay).
  using Layers = std::array<Ref<Object>, 2>;
  using PageBuilt = std::function<void(int page, const Layers& layers)>;

  // Pages page - around ... page + around that lie in 0 ... count - 1 stay or get built (through
  // `build`, in increasing order); every other built page goes with its twin.
  static void Show(std::vector<Ref<Object>>& builtPages, const Ref<Object>& overlay, int page, int around, int count,
                   const std::function<void(int page)>& build);
  // One frame of a list's drag input: a clear movement (above 0.05 on the axis) restarts the coast in
  // its direction; the scroll step the frame asks for is the drag itself, else the coast after this
  // frame's decay, else none (the list rests).
  [[nodiscard]] static std::optional<float> DragStep(bool dragging, float axis, float dragSpeed, float inertiaStart,
                                                     float inertiaDecay, float& inertia, float& inertiaSign);
  // Whether a list's blocker (a popup over it) shows, so the list leaves the pointer alone.
  [[nodiscard]] static bool Blocked(const Ref<Object>& blocker) {
    const Object* b = blocker.get();
    return b != nullptr && b->activeInHierarchy();
  }
  // Every built page and its twin go.
  static void Clear(std::vector<Ref<Object>>& builtPages, const Ref<Object>& overlay);
  // One page: each layer placed at `position` with `size`, named by the page, a frame apart; its
  // "Loading" child goes `loadingDelay` seconds after; the filler a frame after the last layer, while
  // the page under the content still exists. The owner runs it as its own task.
  [[nodiscard]] static Task Build(int page, Vector2 position, Vector2 size, Ref<Object> pageTemplate,
                                  Layers parents, float loadingDelay, std::vector<Ref<Object>>& builtPages,
                                  PageBuilt filler);

 private:
  static void DropTwin(const Ref<Object>& overlay, const Object& page);
};

}  // namespace vandrel
