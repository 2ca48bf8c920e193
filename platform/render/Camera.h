#pragma once

#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/render/RenderTexture.h"

namespace vandrel {

// A view of the scene. It looks along its object's forward axis (+z) with +y up. Screen points are
// in pixels from the bottom left; viewport points run 0..1; the z of either is the distance in front
// of the camera along its forward axis.
class Camera : public Component {
 public:
  [[nodiscard]] bool ActsAsCamera() const override { return true; }

  float fieldOfView = 60.0f;  // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;
  Color backgroundColor = Color::black();
  bool orthographic = false;
  float orthographicSize = 5.0f;  // half the view height in world units
  // Drawing order among cameras: lower first.
  float depth = 0.0f;
  // Draws into this texture instead of the screen when set.
  std::shared_ptr<RenderTexture> targetTexture;

  // The camera the game means by "the main camera": the first enabled camera (by creation) on an
  // active object named "MainCamera", else the first enabled camera on an active object; none if none.
  [[nodiscard]] static Camera* main();

  // The target texture's size, else the screen's.
  [[nodiscard]] int pixelWidth() const;
  [[nodiscard]] int pixelHeight() const;
  [[nodiscard]] float aspect() const;

  [[nodiscard]] Vector3 WorldToViewportPoint(Vector3 world) const;
  [[nodiscard]] Vector3 WorldToScreenPoint(Vector3 world) const;
  [[nodiscard]] Vector3 ViewportToWorldPoint(Vector3 viewport) const;
  [[nodiscard]] Vector3 ScreenToWorldPoint(Vector3 screen) const;
  [[nodiscard]] Vector3 ScreenToViewportPoint(Vector3 screen) const;
  [[nodiscard]] Vector3 ViewportToScreenPoint(Vector3 viewport) const;

  // World to camera space (no scale): +z is the distance in front of the camera.
  [[nodiscard]] Matrix4x4 worldToCameraMatrix() const;
  // Camera space to clip space; x/w and y/w land in -1..1 on the view.
  [[nodiscard]] Matrix4x4 projectionMatrix() const;

  // Draws this camera once, now, into its target texture (the screen when it has none).
  void Render();

 protected:
  void OnWake() override;
};

}  // namespace vandrel
