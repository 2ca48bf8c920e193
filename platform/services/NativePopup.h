#pragma once

#include <functional>
#include <string>

#include "platform/services/PlatformService.h"

namespace vandrel {

// The platform's one-button message dialog. Closing it by its button calls onButton and then
// onDismiss; closing it any other way calls onDismiss alone. Both arrive on the main thread.
class NativePopup : public PlatformService {
 public:
  virtual void Show(const std::string& title, const std::string& message, const std::string& buttonLabel,
                    std::function<void()> onButton, std::function<void()> onDismiss) = 0;
};

}  // namespace vandrel
