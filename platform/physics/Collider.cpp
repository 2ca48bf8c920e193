/*
 * Registers colliders for contact detection as they wake, and finds the rigid body each belongs
 * to, remembering it until the world's hierarchy epoch changes.
 */
#include "platform/physics/Collider.h"

#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/physics/ContactWorld.h"
#include "platform/physics/Rigidbody.h"

namespace vandrel {

void Collider::OnWake() {
  if (World* w = World::CurrentOrNull()) w->GetModule<ContactWorld>().Register(this);
}

Rigidbody* Collider::attachedRigidbody() const {
  const World* world = World::CurrentOrNull();
  const std::uint64_t epoch = world ? world->hierarchyEpoch() : 0;
  // Epoch 0 disables the memory, so the search runs each time. Otherwise an equal epoch keeps the
  // last answer, even "none".
  if (epoch == 0 || epoch != bodyEpoch_) {
    nearestBody_ = nullptr;
    for (Object* o = gameObject(); o; o = o->parent()) {
      if (Rigidbody* body = o->GetComponent<Rigidbody>()) {
        nearestBody_ = body;
        break;
      }
    }
    bodyEpoch_ = epoch;
  }
  // Checked on each call, as enabling is not remembered. A disabled nearest body gives null, even
  // with an enabled one higher up.
  Rigidbody* body = nearestBody_.get();
  return body && body->isActiveAndEnabled() ? body : nullptr;
}

}  // namespace vandrel
