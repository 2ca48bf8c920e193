#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"

namespace vandrel {

// A camera rig: drifts along its own forward axis on every fixed step and carries the camera on a
// child. The A key puts it in the side view, the S key in the back view (which also sets it drifting back).
class CameraMove : public Component {
 public:
  float speed = 0.0f;
  Ref<Object> cameraChild;

  void ApplySideViewPreset();
  void ApplyBackViewPreset();

 protected:
  void OnStart() override;
  void OnFixedUpdate() override;
};

}  // namespace vandrel
