/*
 * Logs the popup's texts and drops both callbacks, so code waiting for a button or dismissal hears
 * nothing.
 */
#include "platform/services/null/NullPopup.h"

#include "platform/core/Log.h"

namespace vandrel {

void NullPopup::Show(const std::string& title, const std::string& message, const std::string& buttonLabel,
                     std::function<void()> /*onButton*/, std::function<void()> /*onDismiss*/) {
  Log::Info("Popup (none): [" + title + "] " + message + " [" + buttonLabel + "]");
}

}  // namespace vandrel
