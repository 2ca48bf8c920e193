#include "platform/physics/BoxCollider.h"

#include <cmath>

#include "platform/core/Transform.h"

namespace vandrel {

// World scale is taken as the lossy scale along the object's own axes (no skew from rotated parents).
WorldBox BoxCollider::worldBox() const {
  WorldBox b;
  const Transform* t = transform();
  Vector3 scale = t->lossyScale();
  Quaternion rot = t->rotation();
  b.center = t->TransformPoint(center);
  b.axis[0] = rot * Vector3::right();
  b.axis[1] = rot * Vector3::up();
  b.axis[2] = rot * Vector3::forward();
  b.half = Vector3(std::fabs(size.x * scale.x), std::fabs(size.y * scale.y), std::fabs(size.z * scale.z)) * 0.5f;
  return b;
}

}  // namespace vandrel
