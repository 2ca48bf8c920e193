/*
 * Runs the click listeners of a button that is interactable.
 */
#include "platform/ui/Button.h"

namespace vandrel {

void Button::Click() {
  if (IsInteractable()) onClick.Invoke();
}

}  // namespace vandrel
