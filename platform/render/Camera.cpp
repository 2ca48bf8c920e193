/*
 * Converts points between world, viewport and screen space, builds the view and projection
 * matrices, and hands registration and drawing to the world's render module. Screen conversions go
 * through viewport space, so the perspective and orthographic cases are handled in one place for
 * each direction. Sizes are read afresh on each call, so a changed target texture or screen
 * setting shows at once.
 */
#include "platform/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Object.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/render/RenderModule.h"

namespace vandrel {

namespace {
// Keeps the perspective divide finite for points in the camera's own plane.
float SafeDepth(float z) { return std::fabs(z) < 1e-6f ? (z < 0 ? -1e-6f : 1e-6f) : z; }
}  // namespace

void Camera::OnWake() {
  if (World* w = World::CurrentOrNull()) w->GetModule<RenderModule>().RegisterCamera(this);
}

// Null when there is no current world or it has no render module, so callers must check.
Camera* Camera::main() {
  World* w = World::CurrentOrNull();
  if (!w) return nullptr;
  RenderModule* r = w->FindModule<RenderModule>();
  return r ? r->MainCamera() : nullptr;
}

int Camera::pixelWidth() const {
  if (targetTexture) return targetTexture->width();
  World* w = World::CurrentOrNull();
  return w ? w->settings().screenWidth : 0;
}

int Camera::pixelHeight() const {
  if (targetTexture) return targetTexture->height();
  World* w = World::CurrentOrNull();
  return w ? w->settings().screenHeight : 0;
}

float Camera::aspect() const {
  int h = pixelHeight();
  // A view without height, as when there is no world, counts as square instead of dividing by
  // zero.
  return h > 0 ? static_cast<float>(pixelWidth()) / static_cast<float>(h) : 1.0f;
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
  const Transform* t = transform();
  Vector3 local = Quaternion::Inverse(t->rotation()) * (world - t->position());
  // Half the view's height at the point's depth, constant when orthographic. With a 90° field of
  // view and depth 10 it is 10, so local.y = 5 lands at 5 / 20 + 0.5 = 0.75. Behind the camera it
  // turns negative and mirrors x and y; the returned z keeps its sign to tell such points apart.
  float halfH = orthographic ? orthographicSize : std::tan(fieldOfView * Mathf::Deg2Rad * 0.5f) * SafeDepth(local.z);
  float halfW = halfH * aspect();
  return {local.x / (2.0f * halfW) + 0.5f, local.y / (2.0f * halfH) + 0.5f, local.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 v) const {
  const Transform* t = transform();
  // Nothing is divided by depth here, so z needs no guard; in perspective, z = 0 gives the
  // camera's own position for any x and y.
  float halfH = orthographic ? orthographicSize : std::tan(fieldOfView * Mathf::Deg2Rad * 0.5f) * v.z;
  float halfW = halfH * aspect();
  Vector3 local((v.x - 0.5f) * 2.0f * halfW, (v.y - 0.5f) * 2.0f * halfH, v.z);
  return t->position() + t->rotation() * local;
}

Vector3 Camera::ScreenToViewportPoint(Vector3 s) const {
  // At least one pixel, so a zero-sized view does not divide by zero.
  float w = static_cast<float>(std::max(1, pixelWidth())), h = static_cast<float>(std::max(1, pixelHeight()));
  return {s.x / w, s.y / h, s.z};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 v) const {
  return {v.x * static_cast<float>(pixelWidth()), v.y * static_cast<float>(pixelHeight()), v.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const { return ViewportToScreenPoint(WorldToViewportPoint(world)); }

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const { return ViewportToWorldPoint(ScreenToViewportPoint(screen)); }

Matrix4x4 Camera::worldToCameraMatrix() const {
  const Transform* t = transform();
  // Unit scale keeps the object's own scale out of view distances.
  return Matrix4x4::TRS(t->position(), t->rotation(), Vector3::one()).inverse();
}

Matrix4x4 Camera::projectionMatrix() const {
  if (!orthographic) return Matrix4x4::Perspective(fieldOfView, aspect(), nearClipPlane, farClipPlane);
  Matrix4x4 p;
  float n = nearClipPlane, f = farClipPlane;
  p.Set(0, 0, 1.0f / (orthographicSize * aspect()));
  p.Set(1, 1, 1.0f / orthographicSize);
  // This and the next entry map depth n..f to -1..1: with n = 1 and f = 3, z becomes z - 2, so 1
  // gives -1 and 3 gives 1.
  p.Set(2, 2, 2.0f / (f - n));
  p.Set(2, 3, -(f + n) / (f - n));
  return p;
}

void Camera::Render() {
  if (World* w = World::CurrentOrNull()) w->GetModule<RenderModule>().RenderCamera(*this);
}

}  // namespace vandrel
