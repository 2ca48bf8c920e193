/*
 * Forwards the game's clock readings to the current world, so a world must exist for all but
 * realtimeSinceStartup. The world keeps doubles, and most readings are narrowed to float here.
 */
#include "platform/core/Time.h"

#include <chrono>

#include "platform/core/World.h"

namespace vandrel {

float Time::time() { return static_cast<float>(World::Current().time()); }
double Time::timeAsDouble() { return World::Current().time(); }
float Time::deltaTime() { return static_cast<float>(World::Current().deltaTime()); }
float Time::fixedDeltaTime() { return static_cast<float>(World::kFixedDelta); }
float Time::smoothDeltaTime() { return static_cast<float>(World::Current().smoothDeltaTime()); }
float Time::unscaledDeltaTime() { return static_cast<float>(World::Current().unscaledDeltaTime()); }
std::int64_t Time::frameCount() { return World::Current().frameCount(); }
bool Time::inFixedStep() { return World::Current().inFixedStep(); }
double Time::realtimeSinceStartup() {
  // Set by the first call, which therefore returns about zero; later calls count from that moment.
  static const auto start = std::chrono::steady_clock::now();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace vandrel
