#pragma once

#include "platform/services/NativePopup.h"

namespace vandrel {

// The one-button message dialog as an in-game modal. Its button calls onButton then onDismiss;
// Escape closes it with onDismiss alone. Several popups stack, the newest on top.
class DesktopPopup final : public NativePopup {
 public:
  void Show(const std::string& title, const std::string& message, const std::string& buttonLabel,
            std::function<void()> onButton, std::function<void()> onDismiss) override;
  [[nodiscard]] int shown() const noexcept { return shown_; }

 private:
  int shown_ = 0;
};

}  // namespace vandrel
