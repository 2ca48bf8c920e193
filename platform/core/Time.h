#pragma once

#include <cstdint>

namespace vandrel {

// The clocks of the current world, as the game reads them.
struct Time {
  // Game time in seconds; inside a fixed step, the fixed-step clock.
  [[nodiscard]] static float time();
  [[nodiscard]] static double timeAsDouble();
  // Frame time; inside a fixed step, the fixed delta.
  [[nodiscard]] static float deltaTime();
  [[nodiscard]] static float fixedDeltaTime();
  [[nodiscard]] static float smoothDeltaTime();
  [[nodiscard]] static float unscaledDeltaTime();
  [[nodiscard]] static std::int64_t frameCount();
  [[nodiscard]] static bool inFixedStep();
  [[nodiscard]] static double realtimeSinceStartup();
};

}  // namespace vandrel
