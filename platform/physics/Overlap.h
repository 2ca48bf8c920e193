#pragma once

#include "platform/core/Math.h"

namespace vandrel {

// A box in world space: centre, three unit axes and the half size along each.
struct WorldBox {
  Vector3 center;
  Vector3 axis[3] = {Vector3::right(), Vector3::up(), Vector3::forward()};
  Vector3 half;
};

struct WorldSphere {
  Vector3 center;
  float radius = 0;
};

// An axis-aligned box in world space, for the broad phase.
struct WorldBounds {
  Vector3 min;
  Vector3 max;
  [[nodiscard]] bool Intersects(const WorldBounds& o) const noexcept {
    return min.x <= o.max.x && o.min.x <= max.x && min.y <= o.max.y && o.min.y <= max.y && min.z <= o.max.z &&
           o.min.z <= max.z;
  }
};

// Overlap tests of the collider shapes; touching counts as overlapping.
struct Overlap {
  [[nodiscard]] static bool BoxBox(const WorldBox& a, const WorldBox& b) noexcept;
  [[nodiscard]] static bool BoxSphere(const WorldBox& box, const WorldSphere& s) noexcept;
  [[nodiscard]] static bool SphereSphere(const WorldSphere& a, const WorldSphere& b) noexcept;
  [[nodiscard]] static WorldBounds BoundsOf(const WorldBox& b) noexcept;
  [[nodiscard]] static WorldBounds BoundsOf(const WorldSphere& s) noexcept;
};

}  // namespace vandrel
