#pragma once

#include "platform/core/Component.h"

namespace vandrel {

// Marks an object (and the colliders on it and below it) as a body that takes part in contacts.
// Bodies are moved by the game itself: no gravity, no collision response.
class Rigidbody : public Component {
 public:
  bool isKinematic = true;
  bool useGravity = false;
};

}  // namespace vandrel
