#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace vandrel {

class Transform;

// Plays one looping decor sequence on a transform when it starts: up, turn and flatten while it
// drifts sideways, there and back twice (8 s in all), ending where it began.
//
// Scene value: target, the transform to animate.
class Sequences : public Component {
 public:
  Ref<Transform> target;

 protected:
  void OnStart() override;
};

}  // namespace vandrel
