#pragma once

#include "platform/services/NativePopup.h"

namespace vandrel {

// Stands in where there is no native dialog: logs the popup; it is never closed.
class NullPopup : public NativePopup {
 public:
  void Show(const std::string& title, const std::string& message, const std::string& buttonLabel,
            std::function<void()> onButton, std::function<void()> onDismiss) override;
};

}  // namespace vandrel
