#pragma once

#include "platform/core/Component.h"

namespace vandrel {

// Keeps an orthographic camera framing the interface canvas exactly (one world unit per canvas unit,
// origin at the canvas's bottom left), so models placed under interface elements are drawn where the
// elements are, also after the window changes shape.
class CanvasCamera : public Component {
 protected:
  void OnWake() override { Frame(); }
  void OnUpdate() override { Frame(); }

 private:
  void Frame();
};

}  // namespace vandrel
