#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/services/NativePopup.h"

namespace vandrel {

// Recording popup for tests: keeps every popup shown, and closes the newest open one on request.
class FakePopup : public NativePopup {
 public:
  struct Shown {
    std::string title;
    std::string message;
    std::string buttonLabel;
  };

  std::vector<Shown> shown;

  [[nodiscard]] std::size_t openCount() const noexcept { return open_.size(); }
  // Closes the newest open popup by its button: its button action, then its dismiss listener, run
  // at the next drain. False when none is open.
  bool PressButton();
  // Closes the newest open popup another way: its dismiss listener runs at the next drain.
  bool Dismiss();

  void Show(const std::string& title, const std::string& message, const std::string& buttonLabel,
            std::function<void()> onButton, std::function<void()> onDismiss) override;

 private:
  struct Open {
    std::function<void()> onButton;
    std::function<void()> onDismiss;
  };
  std::vector<Open> open_;
};

}  // namespace vandrel
