/*
 * Picks an animator state by index and plays it on the target when a tap or the repeat key
 * arrives. With a tap area, a press is first accepted or refused, then its travel is summed frame
 * by frame until the release decides.
 */
#include "play/IconController.h"

#include "platform/anim/Animator.h"
#include "platform/core/Application.h"
#include "platform/core/Input.h"
#include "platform/core/World.h"
#include "platform/ui/DragInput.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"

namespace vandrel {

void IconController::OnUpdate() {
  if (stateNames.empty()) return;
  const bool tapped = tapArea ? TappedOnArea() : Input::GetPointerDown();
  if (tapped) {
    // With three states, -1 goes to 0 and 2 wraps back to 0.
    index = index + 1 >= static_cast<int>(stateNames.size()) ? 0 : index + 1;
  } else if (!(Input::GetKeyDown(Key::Alpha2) && index >= 0)) {
    return;
  }
  // A list shortened since the last tap starts over rather than reading past its end.
  if (index >= static_cast<int>(stateNames.size())) index = 0;
  Object* model = target.get();
  Animator* animator = model ? model->GetComponent<Animator>() : nullptr;
  if (!animator) return;
  const std::string& state = stateNames[static_cast<size_t>(index)];
  if (playState) {
    playState(*animator, state);
  } else {
    animator->CrossFade(state, 0.0f);
  }
}

bool IconController::TappedOnArea() {
  const InputState& in = World::Current().input();
  if (in.pointerDown()) {
    pressOnArea_ = PressLandsOnArea();
    travel_ = 0;
    // Starting from the press position counts movement made within the first frame too.
    last_ = in.pressPosition();
  }
  if (!pressOnArea_) return false;
  const Vector2 now = in.pointerPosition();
  // Sums the path, not the distance from the start, so dragging out and back still counts as a
  // drag.
  travel_ += (now - last_).magnitude();
  last_ = now;
  if (!in.pointerUp() || in.pointerHeld()) return false;
  pressOnArea_ = false;
  // On a screen 1000 pixels wide, up to 30 pixels of travel pass as a tap.
  return travel_ <= kTapSlop * static_cast<float>(Screen::width());
}

bool IconController::PressLandsOnArea() const {
  const RectTransform* area = tapArea.get();
  if (!area || !area->gameObject()->activeInHierarchy()) return false;
  if (!area->ContainsCanvasPoint(DragInput::Current().pressPosition())) return false;
  // A popup or a button drawn over the area takes the press.
  const UiHit hit = EventSystem::Current().RaycastScreen(World::Current().input().pressPosition());
  // The hit may be a child of the area, so its parents are searched as well.
  for (const Object* o = hit.object.get(); o != nullptr; o = o->parent())
    if (o == area->gameObject()) return true;
  return !hit.any();
}

}  // namespace vandrel
