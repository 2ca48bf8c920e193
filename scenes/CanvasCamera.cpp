/*
 * Sets the camera's projection and place afresh from the current canvas size on every call.
 */
#include "scenes/CanvasCamera.h"

#include "platform/core/Object.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"

namespace vandrel {

void CanvasCamera::Frame() {
  auto* camera = GetComponent<Camera>();
  if (!camera) return;
  const Vector2 size = Canvas::Size();
  camera->orthographic = true;
  // Half the height, to match the centre set below: a canvas 1920 high gives 960, so the view runs
  // from 0 to 1920.
  camera->orthographicSize = size.y * 0.5f;
  transform()->SetPosition({size.x * 0.5f, size.y * 0.5f, -1000.0f});
  transform()->SetRotation(Quaternion::identity());
}

}  // namespace vandrel
