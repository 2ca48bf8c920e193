/*
 * Turns each frame's pointer state into a drag delta by comparing it with the position kept from
 * the previous update.
 */
#include "platform/ui/DragInput.h"

#include "platform/core/Input.h"
#include "platform/core/World.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"

namespace vandrel {

bool DragInput::StartedOn(const RectTransform& rect) const { return held_ && rect.ContainsCanvasPoint(pressCanvas_); }

const DragInput& DragInput::Current() { return World::Current().GetModule<EventSystem>().drag(); }

void DragInput::Update(const InputState& input, float canvasUnitsPerPixel) {
  held_ = input.pointerHeld();
  Vector2 now = input.pointerPosition();
  deltaScreen_ = {};
  if (input.pointerDown()) {
    pressCanvas_ = input.pressPosition() * canvasUnitsPerPixel;
    // A press and a move within one frame count from the press.
    if (held_) deltaScreen_ = now - input.pressPosition();
    // A press already released within the frame leaves the delta at zero and tracking off.
    tracking_ = held_;
  } else if (held_ && tracking_) {
    deltaScreen_ = now - last_;
  } else {
    // A pointer found held without a press being seen only starts tracking here; movement counts
    // from the next frame, once last_ is valid.
    tracking_ = held_;
  }
  last_ = now;
  deltaCanvas_ = deltaScreen_ * canvasUnitsPerPixel;
  const auto& touches = input.touches();
  dragging_ = touches.empty() ? held_ : touches.front().phase == TouchPhase::Moved;
}

}  // namespace vandrel
