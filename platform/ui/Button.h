#pragma once

#include "platform/core/Component.h"
#include "platform/ui/UiEvent.h"

namespace vandrel {

// A clickable element. A click is a press and a release over the same button while it is
// interactable; the element drawn on top under the pointer decides which button that is. A button
// that is not interactable still covers what lies below it.
class Button final : public Component {
 public:
  bool interactable = true;
  UiEvent<> onClick;

  [[nodiscard]] bool IsInteractable() const noexcept { return interactable && isActiveAndEnabled(); }
  // What a click does: the listeners run, when the button is interactable.
  void Click();
};

}  // namespace vandrel
