/*
 * Shows a message through DesktopOverlay and turns its button and the Escape key into one shared
 * close step. That step closes the panel first and then queues the caller's callbacks, so they run
 * apart from the overlay's own input handling.
 */
#include "platform/desktop/DesktopPopup.h"

#include <memory>

#include "platform/core/Log.h"
#include "platform/core/Ref.h"
#include "platform/desktop/DesktopOverlay.h"

namespace vandrel {

void DesktopPopup::Show(const std::string& title, const std::string& message, const std::string& buttonLabel,
                        std::function<void()> onButton, std::function<void()> onDismiss) {
  ++shown_;
  DesktopOverlay* o = DesktopOverlay::Open("Popup", title, message);
  Ref<DesktopOverlay> ref(o);
  // The close step is copied into both the button and onEscape; shared pointers let the copies use
  // one pair of callbacks.
  auto buttonCb = std::make_shared<std::function<void()>>(std::move(onButton));
  auto dismissCb = std::make_shared<std::function<void()>>(std::move(onDismiss));
  // A weak pointer lets an open panel outlast this service without keeping it alive. The panel
  // then still closes, but its callbacks are not run.
  std::weak_ptr<PlatformService> weak = weak_from_this();
  // Each close runs once, and its callbacks arrive through the main-thread queue like a device's.
  auto close = [ref, buttonCb, dismissCb, weak](bool byButton) {
    DesktopOverlay* ov = ref.get();
    if (!ov || ov->closing()) return;
    ov->Close();
    auto me = std::static_pointer_cast<DesktopPopup>(weak.lock());
    if (!me) return;
    me->PostToMainThread([buttonCb, dismissCb, byButton] {
      if (byButton && *buttonCb) (*buttonCb)();
      if (*dismissCb) (*dismissCb)();
    });
  };
  o->AddButton(buttonLabel.empty() ? "OK" : buttonLabel, [close] { close(true); });
  o->onEscape = [close] { close(false); };
  Log::Info("popup: " + title + ": " + message);
}

}  // namespace vandrel
