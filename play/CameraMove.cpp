/*
 * Moves the rig along its forward axis and leaves the child camera's local pose alone except at
 * start and in the presets. The keys are read after the drift, so a preset's position replaces
 * that step's movement.
 */
#include "play/CameraMove.h"

#include "platform/core/Input.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace vandrel {

void CameraMove::OnStart() {
  if (Object* child = cameraChild.get()) {
    child->transform()->SetLocalPosition({0, 0, 0});
    child->transform()->SetLocalEulerAngles({18, 180, 0});
  }
}

void CameraMove::OnFixedUpdate() {
  // The smoothed frame time, not the fixed step: the drift follows the frame rate the player sees.
  Transform* rig = transform();
  rig->SetPosition(rig->position() + rig->forward() * (Time::smoothDeltaTime() * speed));
  if (Input::GetKeyDown(Key::A)) ApplySideViewPreset();
  if (Input::GetKeyDown(Key::S)) ApplyBackViewPreset();
}

void CameraMove::ApplySideViewPreset() {
  transform()->SetPosition({0, 2, 10});
  if (Object* child = cameraChild.get()) {
    child->transform()->SetLocalPosition({-8, 2, 0});
    child->transform()->SetLocalEulerAngles({14, 90, 0});
  }
}

void CameraMove::ApplyBackViewPreset() {
  transform()->SetPosition({0, 2, 10});
  if (Object* child = cameraChild.get()) {
    child->transform()->SetLocalPosition({0, 0, 0});
    child->transform()->SetLocalEulerAngles({19, 180, 0});
  }
  // With a smoothed frame time of 0.02 s this moves the rig 0.4 units against its forward axis.
  // The side view keeps the speed it finds.
  speed = -20.0f;
}

}  // namespace vandrel
