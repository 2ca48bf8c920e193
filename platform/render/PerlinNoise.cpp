#include "platform/render/PerlinNoise.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <random>

namespace vandrel {

namespace {

// A fixed permutation of 0..255, doubled so lookups never wrap. Shuffled with the standard's
// fully specified engine (distributions are not portable, so the index is taken by hand).
struct Permutation {
  std::array<std::uint8_t, 512> p{};
  Permutation() {
    std::array<std::uint8_t, 256> base{};
    for (int i = 0; i < 256; ++i) base[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i);
    std::mt19937 engine(20240611u);
    for (std::uint32_t i = 255; i > 0; --i) {
      std::uint32_t j = engine() % (i + 1);
      std::swap(base[i], base[j]);
    }
    for (std::size_t i = 0; i < 512; ++i) p[i] = base[i & 255];
  }
};

const Permutation& Perm() {
  static const Permutation perm;
  return perm;
}

float Fade(float t) { return t * t * t * (t * (t * 6 - 15) + 10); }

float Lerp(float t, float a, float b) { return a + t * (b - a); }

// Gradients from the twelve cube edges, in the z = 0 plane.
float Grad(std::uint8_t hash, float x, float y) {
  int h = hash & 15;
  float u = h < 8 ? x : y;
  float v = h < 4 ? y : ((h == 12 || h == 14) ? x : 0.0f);
  return ((h & 1) ? -u : u) + ((h & 2) ? -v : v);
}

}  // namespace

float PerlinNoise(float x, float y) noexcept {
  if (!std::isfinite(x) || !std::isfinite(y)) return 0.5f;
  const auto& p = Perm().p;
  float fx = std::floor(x), fy = std::floor(y);
  // Wrap the lattice to 256 cells; the noise repeats every 256 units.
  auto xi = static_cast<std::size_t>(static_cast<std::int64_t>(fx) & 255);
  auto yi = static_cast<std::size_t>(static_cast<std::int64_t>(fy) & 255);
  x -= fx;
  y -= fy;
  float u = Fade(x), v = Fade(y);
  std::size_t a = p[xi] + yi, b = p[xi + 1] + yi;
  float n = Lerp(v, Lerp(u, Grad(p[a], x, y), Grad(p[b], x - 1, y)),
                 Lerp(u, Grad(p[a + 1], x, y - 1), Grad(p[b + 1], x - 1, y - 1)));
  // The slice's values stay close to [-1, 1]; the clamp only guards the promise of [0, 1].
  float value = (n + 1.0f) * 0.5f;
  return value < 0.0f ? 0.0f : (value > 1.0f ? 1.0f : value);
}

}  // namespace vandrel
