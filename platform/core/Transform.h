#pragma once

#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace vandrel {

// Placement of an object relative to its parent. Every object has exactly one, made with it.
class Transform final : public Component {
 public:
  [[nodiscard]] bool IsTransform() const override { return true; }

  [[nodiscard]] Vector3 localPosition() const noexcept { return localPosition_; }
  void SetLocalPosition(Vector3 p) noexcept { localPosition_ = p; }
  [[nodiscard]] Quaternion localRotation() const noexcept { return localRotation_; }
  void SetLocalRotation(Quaternion q) noexcept { localRotation_ = q.normalized(); }
  [[nodiscard]] Vector3 localScale() const noexcept { return localScale_; }
  void SetLocalScale(Vector3 s) noexcept { localScale_ = s; }
  [[nodiscard]] Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
  void SetLocalEulerAngles(Vector3 e) { localRotation_ = Quaternion::Euler(e); }

  [[nodiscard]] Vector3 position() const;
  void SetPosition(Vector3 p);
  [[nodiscard]] Quaternion rotation() const;
  void SetRotation(Quaternion q);
  [[nodiscard]] Vector3 eulerAngles() const { return rotation().eulerAngles(); }
  void SetEulerAngles(Vector3 e) { SetRotation(Quaternion::Euler(e)); }
  [[nodiscard]] Vector3 lossyScale() const;

  [[nodiscard]] Vector3 forward() const { return rotation() * Vector3::forward(); }
  [[nodiscard]] Vector3 right() const { return rotation() * Vector3::right(); }
  [[nodiscard]] Vector3 up() const { return rotation() * Vector3::up(); }

  [[nodiscard]] Matrix4x4 localToWorldMatrix() const;
  [[nodiscard]] Matrix4x4 worldToLocalMatrix() const { return localToWorldMatrix().inverse(); }
  [[nodiscard]] Vector3 TransformPoint(Vector3 p) const { return localToWorldMatrix().MultiplyPoint3x4(p); }
  [[nodiscard]] Vector3 InverseTransformPoint(Vector3 p) const { return worldToLocalMatrix().MultiplyPoint3x4(p); }
  [[nodiscard]] Vector3 TransformDirection(Vector3 d) const { return rotation() * d; }
  [[nodiscard]] Vector3 InverseTransformDirection(Vector3 d) const { return Quaternion::Inverse(rotation()) * d; }

  void Translate(Vector3 delta) { SetPosition(position() + delta); }
  // Turns about the local axes by Euler angles (degrees).
  void Rotate(Vector3 euler) { localRotation_ = (localRotation_ * Quaternion::Euler(euler)).normalized(); }
  // Turns the forward axis towards a world point, with world up.
  void LookAt(Vector3 worldPoint, Vector3 worldUp = Vector3::up());

  // Hierarchy, in transform terms.
  [[nodiscard]] Transform* parent() const;
  void SetParent(Transform* parent, bool keepWorldPlacement = true);
  [[nodiscard]] int childCount() const;
  [[nodiscard]] Transform* GetChild(int index) const;
  // A child by name, or a path of names separated by "/".
  [[nodiscard]] Transform* Find(std::string_view path) const;
  [[nodiscard]] int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling();
  void SetAsFirstSibling() { SetSiblingIndex(0); }

 private:
  Vector3 localPosition_{};
  Quaternion localRotation_{};
  Vector3 localScale_{1, 1, 1};
};

}  // namespace vandrel
