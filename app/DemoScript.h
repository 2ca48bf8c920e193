#pragma once

#include <string>

namespace vandrel {

// The short scripted demo the start command plays when there is no display: the loading screen,
// the menu, a round with some taps; screenshots go to `dir`.
class DemoScript {
 public:
  [[nodiscard]] static std::string Text(const std::string& dir);
  static constexpr double kLength = 14.0;  // seconds of game time
};

}  // namespace vandrel
