#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace vandrel {

class Transform;

// Places some transforms only when one of them is next read or written: a model's poser works out
// a pose every frame, and the joints take it only if something draws or reads them.
class TransformDriver {
 public:
  TransformDriver() = default;
  // A copy drives nothing until it binds transforms of its own.
  TransformDriver(const TransformDriver&) noexcept {}
  TransformDriver& operator=(const TransformDriver&) noexcept { return *this; }
  virtual ~TransformDriver() = default;

 protected:
  // The bound transforms are out of date: the next read or write of any of them calls Drive first.
  void DriveLater() noexcept { due_ = true; }
  [[nodiscard]] bool driveDue() const noexcept { return due_; }
  // Places the bound transforms (their reads and writes inside do not call it again).
  virtual void Drive() = 0;
  template <std::size_t N>
  void Bind(const std::array<Ref<Transform>, N>& transforms) noexcept;
  // Before the driver goes: its transforms read as they stand from then on.
  template <std::size_t N>
  void Unbind(const std::array<Ref<Transform>, N>& transforms) noexcept;

 private:
  friend class Transform;
  bool due_ = false;
};

// Placement of an object relative to its parent. Every object has exactly one, made with it.
class Transform final : public Component {
 public:
  [[nodiscard]] bool IsTransform() const override { return true; }

  [[nodiscard]] Vector3 localPosition() const {
    Settle();
    return localPosition_;
  }
  void SetLocalPosition(Vector3 p) {
    Settle();
    Assign(localPosition_, p);
  }
  [[nodiscard]] Quaternion localRotation() const {
    Settle();
    return localRotation_;
  }
  void SetLocalRotation(Quaternion q) {
    Settle();
    Assign(localRotation_, q.normalized());
  }
  [[nodiscard]] Vector3 localScale() const {
    Settle();
    return localScale_;
  }
  void SetLocalScale(Vector3 s) {
    Settle();
    Assign(localScale_, s);
  }
  [[nodiscard]] Vector3 localEulerAngles() const { return localRotation().eulerAngles(); }
  void SetLocalEulerAngles(Vector3 e) {
    Settle();
    Assign(localRotation_, Quaternion::Euler(e));
  }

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
  [[nodiscard]] Vector3 TransformPoint(Vector3 p) const { return WorldMatrix().MultiplyPoint3x4(p); }
  [[nodiscard]] Vector3 InverseTransformPoint(Vector3 p) const { return worldToLocalMatrix().MultiplyPoint3x4(p); }
  [[nodiscard]] Vector3 TransformDirection(Vector3 d) const { return rotation() * d; }
  [[nodiscard]] Vector3 InverseTransformDirection(Vector3 d) const { return Quaternion::Inverse(rotation()) * d; }

  void Translate(Vector3 delta) { SetPosition(position() + delta); }
  // Turns about the local axes by Euler angles (degrees).
  void Rotate(Vector3 euler) {
    Settle();
    Assign(localRotation_, (localRotation_ * Quaternion::Euler(euler)).normalized());
  }
  // Turns the forward axis towards a world point, with world up.
  void LookAt(Vector3 worldPoint, Vector3 worldUp = Vector3::up());

  // The change clock's reading at this transform's last change of its local values or its parent (a
  // due driver places it first); writing the value a transform already has changes nothing. A cache
  // of a world placement stays good while no transform of its chain reads later than the clock did
  // when the cache was made.
  [[nodiscard]] std::uint64_t changeStamp() const {
    Settle();
    return stamp_;
  }
  [[nodiscard]] static std::uint64_t changeClock() noexcept { return clock_; }

  // Hierarchy, in transform terms.
  [[nodiscard]] Transform* parent() const noexcept { return parent_; }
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
  friend class TransformDriver;
  // A driven transform takes its driver's due placement before anything reads or writes it.
  void Settle() const {
    if (driver_ != nullptr && driver_->due_) {
      driver_->due_ = false;
      driver_->Drive();
    }
  }

  friend class Object;
  // Writes a local value; only a value that differs (bit for bit) counts as a change.
  template <typename V>
  void Assign(V& field, const V& value) noexcept {
    if (std::memcmp(&field, &value, sizeof(V)) == 0) return;
    Touch();
    field = value;
  }
  void Touch() noexcept { stamp_ = ++clock_; }
  // The world placement, worked out from the parent's kept one (see the caches below).
  [[nodiscard]] const Matrix4x4& WorldMatrix() const;
  [[nodiscard]] const Quaternion& WorldRotation() const;
  [[nodiscard]] const Vector3& WorldScale() const;

  Transform* parent_ = nullptr;  // the parent object's transform, set with the object's parent
  Vector3 localPosition_{};
  Quaternion localRotation_{};
  Vector3 localScale_{1, 1, 1};
  TransformDriver* driver_ = nullptr;
  static inline std::uint64_t clock_ = 0;
  std::uint64_t stamp_ = ++clock_;
  // World values as last worked out, each with the clock's reading then (0: none). One stays good
  // while this transform has not changed since and its parent's was made no later; the values are
  // the very ones a fresh walk up the hierarchy gives.
  mutable std::uint64_t matrixAt_ = 0, rotationAt_ = 0, scaleAt_ = 0;
  mutable Matrix4x4 worldMatrix_;
  mutable Quaternion worldRotation_;
  mutable Vector3 worldScale_;
};

template <std::size_t N>
void TransformDriver::Bind(const std::array<Ref<Transform>, N>& transforms) noexcept {
  for (const auto& ref : transforms)
    if (Transform* t = ref.get()) t->driver_ = this;
}

template <std::size_t N>
void TransformDriver::Unbind(const std::array<Ref<Transform>, N>& transforms) noexcept {
  for (const auto& ref : transforms)
    if (Transform* t = ref.get(); t && t->driver_ == this) t->driver_ = nullptr;
}

}  // namespace vandrel
