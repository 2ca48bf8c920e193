#pragma once

#include "platform/core/Component.h"

namespace vandrel {

// The about page's controller: it only places the camera; its links act through the buttons.
class IntroSceneCtroller : public Component {
 protected:
  void OnStart() override;
};

}  // namespace vandrel
