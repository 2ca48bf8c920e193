#pragma once

#include "platform/physics/Collider.h"

namespace vandrel {

// A box shape: `size` in the object's own space, turned and scaled with the object's transform.
class BoxCollider : public Collider {
 public:
  Vector3 size{1, 1, 1};

  [[nodiscard]] ColliderShape shape() const noexcept override { return ColliderShape::Box; }
  [[nodiscard]] WorldBox worldBox() const;
  [[nodiscard]] WorldBounds bounds() const override { return Overlap::BoundsOf(worldBox()); }
};

}  // namespace vandrel
