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
  for (Object* o = gameObject(); o; o = o->parent()) {
    if (Rigidbody* body = o->GetComponent<Rigidbody>()) return body->isActiveAndEnabled() ? body : nullptr;
  }
  return nullptr;
}

}  // namespace vandrel
