#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"

namespace vandrel {

// Cycles a model through named animator states: each tap shows the next one, the main-row 2 key the
// current one again.
class IconController : public Component {
 public:
  Ref<Object> target;
  std::vector<std::string> stateNames;
  int index = -1;

 protected:
  void OnUpdate() override;
};

}  // namespace vandrel
