#include "play/IconController.h"

#include "platform/anim/Animator.h"
#include "platform/core/Input.h"

namespace vandrel {

void IconController::OnUpdate() {
  if (stateNames.empty()) return;
  if (Input::GetPointerDown()) {
    index = index + 1 >= static_cast<int>(stateNames.size()) ? 0 : index + 1;
  } else if (!(Input::GetKeyDown(Key::Alpha2) && index >= 0)) {
    return;
  }
  // A list shortened since the last tap starts over rather than reading past its end.
  if (index >= static_cast<int>(stateNames.size())) index = 0;
  Object* model = target.get();
  Animator* animator = model ? model->GetComponent<Animator>() : nullptr;
  if (animator) animator->CrossFade(stateNames[static_cast<size_t>(index)], 0.0f);
}

}  // namespace vandrel
