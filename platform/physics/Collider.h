#pragma once

#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/physics/Overlap.h"

namespace vandrel {

class Rigidbody;

enum class ColliderShape { Box, Sphere };

// Base of the contact shapes. A collider takes part in contacts while it is enabled on an active
// object and a rigid body sits on its object or an ancestor, or the other collider of a pair has one.
class Collider : public Component {
 public:
  // Offset of the shape from the object's origin, in the object's own space.
  Vector3 center{};

  [[nodiscard]] virtual ColliderShape shape() const noexcept = 0;
  // The nearest rigid body on this object or an ancestor, if it is enabled on an active object.
  [[nodiscard]] Rigidbody* attachedRigidbody() const;
  // World-space box around the shape.
  [[nodiscard]] virtual WorldBounds bounds() const = 0;

 protected:
  void OnWake() override;

 private:
  // The nearest body found, kept while the world's objects keep their parents and components.
  mutable Ref<Rigidbody> nearestBody_;
  mutable std::uint64_t bodyEpoch_ = 0;
};

}  // namespace vandrel
