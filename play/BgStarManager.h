#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace vandrel {

// Keeps a background object alive across scene loads, one copy per object name: a later copy of a
// name already kept destroys its own object while waking.
class BgStarManager : public Component {
 public:
  static Ref<BgStarManager> instance;

 protected:
  void OnWake() override;
  void OnUpdate() override;
};

}  // namespace vandrel
