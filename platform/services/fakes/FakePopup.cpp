/*
 * Records popups and keeps their callbacks on a stack, from which a test closes the newest. The
 * entry leaves the stack at once, while its callbacks wait in the main thread queue.
 */
#include "platform/services/fakes/FakePopup.h"

#include <utility>

namespace vandrel {

void FakePopup::Show(const std::string& title, const std::string& message, const std::string& buttonLabel,
                     std::function<void()> onButton, std::function<void()> onDismiss) {
  shown.push_back({title, message, buttonLabel});
  open_.push_back({std::move(onButton), std::move(onDismiss)});
}

bool FakePopup::PressButton() {
  if (open_.empty()) return false;
  Open closing = std::move(open_.back());
  open_.pop_back();
  // The closure owns both callbacks, so popups shown or closed before it runs do not affect it.
  PostToMainThread([closing = std::move(closing)] {
    if (closing.onButton) closing.onButton();
    if (closing.onDismiss) closing.onDismiss();
  });
  return true;
}

bool FakePopup::Dismiss() {
  if (open_.empty()) return false;
  Open closing = std::move(open_.back());
  open_.pop_back();
  // Only the dismiss listener is carried along; the button action is discarded with `closing`.
  PostToMainThread([onDismiss = std::move(closing.onDismiss)] {
    if (onDismiss) onDismiss();
  });
  return true;
}

}  // namespace vandrel
