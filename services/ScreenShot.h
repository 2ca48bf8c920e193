#pragma once

#include "platform/core/Component.h"

namespace vandrel {

// On the camera whose frames are shared: turns a pending screenshot request into capture tasks after
// every rendered frame until one of them finds its picture.
class ScreenShot : public Component {
 protected:
  void OnAfterRender() override;
  void OnUpdate() override;
};

}  // namespace vandrel
