#pragma once

#include <cstdint>
#include <random>

namespace vandrel {

// The world's random source: deterministic for a given seed on every machine.
class RandomSource {
 public:
  explicit RandomSource(std::uint32_t seed = 1) : engine_(seed) {}
  void Seed(std::uint32_t seed) { engine_.seed(seed); }
  // Lower bound included, upper bound excluded; returns lo when the range is empty.
  [[nodiscard]] int Range(int lo, int hi);
  // Both bounds included.
  [[nodiscard]] float Range(float lo, float hi);
  [[nodiscard]] float Value() { return Range(0.0f, 1.0f); }
  [[nodiscard]] std::uint32_t Next() { return static_cast<std::uint32_t>(engine_()); }

 private:
  std::mt19937 engine_;
};

struct Random {
  [[nodiscard]] static int Range(int lo, int hi);
  [[nodiscard]] static float Range(float lo, float hi);
  [[nodiscard]] static float value();
  static void InitState(std::uint32_t seed);
};

}  // namespace vandrel
