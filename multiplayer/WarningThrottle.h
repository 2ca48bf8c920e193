#pragma once

#include <string>

namespace vandrel {

// A warning that a flood from the network may raise thousands of times a second: the first is
// logged at once, the rest at most once a second as one line with their count,
// "peer table full (x37 in the last second)". Main thread only.
class WarningThrottle {
 public:
  explicit WarningThrottle(std::string text) : text_(std::move(text)) {}

  // `count` more at `now` (seconds on any steady clock).
  void Count(double now, long count = 1);
  // Logs what was counted since the last line once that line is a second old.
  void Flush(double now);
  [[nodiscard]] long pending() const noexcept { return pending_; }

 private:
  std::string text_;
  long pending_ = 0;
  double lastLogged_ = 0;
  bool everLogged_ = false;
};

}  // namespace vandrel
