/*
 * Supplies hashing, clock, platform and picking helpers. The pickers come in two families: random
 * ones draw from Random, repeatable ones take their variation from HashString of a text, so equal
 * arguments give equal results as long as the hash does. Both distinct pickers share PickDistinct
 * and differ only in the draw function they pass.
 */
#include <algorithm>
#include <chrono>
#include <numeric>
#include <string>

#include "platform/core/Application.h"
#include "platform/core/Random.h"
#include "services/GlobalHelper.h"

namespace vandrel {

namespace {

// count distinct values of [min, max]; draw(bound) gives an index in [0, bound).
template <typename Draw>
std::vector<int> PickDistinct(int min, int max, int count, Draw&& draw) {
  // Widened before subtracting, because max - min + 1 can exceed an int. A max below min gives 0
  // and so an empty result.
  const std::int64_t n = std::max<std::int64_t>(static_cast<std::int64_t>(max) - min + 1, 0);
  // Callers ask for at most the whole range; a larger count would read past the pool.
  const std::int64_t picks = std::clamp<std::int64_t>(count, 0, n);
  std::vector<int> pool(static_cast<std::size_t>(picks == 0 ? 0 : n));
  std::iota(pool.begin(), pool.end(), min);
  std::vector<int> result;
  result.reserve(static_cast<std::size_t>(picks));
  // A taken slot is refilled with the last unused entry, so no value repeats. From 3, 4, 5, 6,
  // index 1 takes 4 and leaves 3, 6, 5 for the next draw, whose bound is 3.
  for (std::int64_t j = 0; j < picks; ++j) {
    const std::int64_t last = n - j - 1;
    const std::int64_t k = draw(j, last + 1);
    result.push_back(pool[static_cast<std::size_t>(k)]);
    pool[static_cast<std::size_t>(k)] = pool[static_cast<std::size_t>(last)];
  }
  return result;
}

}  // namespace

std::uint32_t GlobalHelper::HashString(std::string_view text) { return hasher.HashString(text); }

std::string GlobalHelper::ComputeMd5Hex(std::string_view text) { return md5().ComputeHex(text); }

std::int64_t GlobalHelper::GetUnixTime() {
  using namespace std::chrono;
  return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

// Avoids current without redrawing: with min 0, max 4 and current 2 the draw covers 0 to 3 and a 2
// becomes 4, leaving 0, 1, 3 and 4.
int GlobalHelper::PickRandomOther(int current, int max, int min) {
  if (current < min) return Random::Range(min, max + 1);
  const int a = Random::Range(min, max);
  return a == current ? max : a;
}

std::vector<int> GlobalHelper::PickDistinctRandom(int min, int max, int count) {
  return PickDistinct(min, max, count, [](std::int64_t, std::int64_t bound) {
    return static_cast<std::int64_t>(Random::Range(0, static_cast<int>(bound)));
  });
}

std::vector<Ref<Object>> GlobalHelper::CopyObjectList(const std::vector<Ref<Object>>& list) { return list; }

bool GlobalHelper::IsApplePlatform() {
  const RuntimePlatform p = Application::platform();
  return p == RuntimePlatform::IPhone || p == RuntimePlatform::MacOS;
}

// Both bounds can come out: steps + 1 evenly spaced values from min to max.
int GlobalHelper::HashRangeInt(std::string_view text, int min, int max, int steps) {
  if (steps <= 0) return min;
  const std::int64_t index = HashString(text) % (static_cast<std::uint32_t>(steps) + 1u);
  // Example: min 10, max 20, steps 4 and index 3 give 2 * 3 + 2 * 3 / 4 = 7, so the result is 17.
  const std::int64_t span = static_cast<std::int64_t>(max) - min;
  // span * index / steps, taken apart so the product cannot overflow.
  const std::int64_t offset = span / steps * index + span % steps * index / steps;
  return static_cast<int>(min + offset);
}

float GlobalHelper::HashRangeFloat(std::string_view text, float min, float max, int steps) {
  if (steps <= 0) return min;
  const auto index = static_cast<float>(HashString(text) % (static_cast<std::uint32_t>(steps) + 1u));
  return min + (max - min) * index / static_cast<float>(steps);
}

// The pick number j salts the hash, and neither j nor the bound depends on count, so a larger
// count extends the same list.
std::vector<int> GlobalHelper::SeededPickDistinct(std::string_view text, int min, int max, int count) {
  const std::string base = std::string(text) + " mId ";
  return PickDistinct(min, max, count, [&base](std::int64_t j, std::int64_t bound) {
    return static_cast<std::int64_t>(HashString(base + std::to_string(j)) % static_cast<std::uint64_t>(bound));
  });
}

// Dividing the 32-bit hash by 2^32 keeps the result in [0, 1).
double GlobalHelper::ScaleHash(std::string_view text) { return HashString(text) / 4294967296.0; }

}  // namespace vandrel
