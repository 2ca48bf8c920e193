#pragma once

#include "platform/physics/Collider.h"

namespace vandrel {

// A sphere shape; its world radius follows the largest axis of the object's scale.
class SphereCollider : public Collider {
 public:
  float radius = 0.5f;

  [[nodiscard]] ColliderShape shape() const noexcept override { return ColliderShape::Sphere; }
  [[nodiscard]] WorldSphere worldSphere() const;
  [[nodiscard]] WorldBounds bounds() const override { return Overlap::BoundsOf(worldSphere()); }
};

}  // namespace vandrel
