#pragma once

#include "platform/core/Math.h"

namespace vandrel {

class InputState;
class RectTransform;

// The pointer's drag, as scrolling lists read it: whether the pointer drags, and how far it moved in
// this frame. The event system updates it once per frame before the frame updates, so it holds for
// the whole frame. Axis values are canvas units / 50: a list that scrolls 50 units per axis unit
// keeps its content under the finger.
class DragInput {
 public:
  static constexpr float kCanvasUnitsPerAxisUnit = 50.0f;

  // Held, and either no touches or the first touch moving (the lists' notion of dragging).
  [[nodiscard]] bool dragging() const noexcept { return dragging_; }
  [[nodiscard]] bool held() const noexcept { return held_; }
  // Pointer movement of this frame while held (in the frame of the press, from the press position);
  // zero when not held.
  [[nodiscard]] Vector2 deltaScreen() const noexcept { return deltaScreen_; }
  [[nodiscard]] Vector2 deltaCanvas() const noexcept { return deltaCanvas_; }
  [[nodiscard]] float axisX() const noexcept { return deltaCanvas_.x / kCanvasUnitsPerAxisUnit; }
  [[nodiscard]] float axisY() const noexcept { return deltaCanvas_.y / kCanvasUnitsPerAxisUnit; }
  // Where the current (or last) press began, in canvas units.
  [[nodiscard]] Vector2 pressPosition() const noexcept { return pressCanvas_; }
  // Whether the current press began inside the element's rectangle (as it lies now).
  [[nodiscard]] bool StartedOn(const RectTransform& rect) const;

  // The current world's drag.
  [[nodiscard]] static const DragInput& Current();

  // Once per frame, from the input of that frame.
  void Update(const InputState& input, float canvasUnitsPerPixel);

 private:
  bool dragging_ = false, held_ = false, tracking_ = false;
  Vector2 deltaScreen_{}, deltaCanvas_{}, pressCanvas_{}, last_{};
};

}  // namespace vandrel
