#pragma once

#include "platform/core/Component.h"

namespace vandrel {

// Opens the play scene on its menu: enters the menu state once more when the scene starts.
class MainSceneController : public Component {
 protected:
  void OnStart() override;
};

}  // namespace vandrel
