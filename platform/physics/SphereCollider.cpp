/*
 * Turns the collider's local centre and radius into the world sphere that its bounds are built
 * from.
 */
#include "platform/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Transform.h"

namespace vandrel {

WorldSphere SphereCollider::worldSphere() const {
  const Transform* t = transform();
  Vector3 s = t->lossyScale();
  // Absolute values keep mirrored scales positive: radius 0.5 under scale (1, -3, 2) gives 1.5.
  float k = std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
  return {t->TransformPoint(center), std::fabs(radius) * k};
}

}  // namespace vandrel
