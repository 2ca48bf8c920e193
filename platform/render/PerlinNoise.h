#pragma once

namespace vandrel {

// Two-dimensional gradient noise (improved Perlin), smooth, deterministic, 0.5 on integer points,
// in [0, 1]. The same input gives the same value on every device.
[[nodiscard]] float PerlinNoise(float x, float y) noexcept;

}  // namespace vandrel
