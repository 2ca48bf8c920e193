/*
 * Maps raw 32-bit draws to bounded ints and floats; the static calls share the current world's one
 * sequence, so an extra draw shifts later results.
 */
#include "platform/core/Random.h"

#include <algorithm>

#include "platform/core/World.h"

namespace vandrel {

int RandomSource::Range(int lo, int hi) {
  if (hi <= lo) return lo;
  // Widened to 64 bits first, since hi - lo can overflow an int.
  const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(hi) - lo);
  // Rejection keeps every value equally likely.
  const std::uint64_t limit = (std::uint64_t{1} << 32) - ((std::uint64_t{1} << 32) % span);
  // For a span of 10 the limit is 4294967290, so the top six values are drawn again.
  std::uint64_t r;
  do {
    r = Next();
  } while (r >= limit);
  return static_cast<int>(static_cast<std::int64_t>(lo) + static_cast<std::int64_t>(r % span));
}

float RandomSource::Range(float lo, float hi) {
  // Dividing by the largest draw lets u reach 1, which includes hi.
  double u = static_cast<double>(Next()) / 4294967295.0;
  double v = static_cast<double>(lo) + (static_cast<double>(hi) - lo) * u;
  float f = static_cast<float>(v);
  return lo <= hi ? std::clamp(f, lo, hi) : std::clamp(f, hi, lo);
}

int Random::Range(int lo, int hi) { return World::Current().random().Range(lo, hi); }
float Random::Range(float lo, float hi) { return World::Current().random().Range(lo, hi); }
float Random::value() { return World::Current().random().Value(); }
void Random::InitState(std::uint32_t seed) { World::Current().random().Seed(seed); }

}  // namespace vandrel
