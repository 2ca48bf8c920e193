/*
 * Works out world placement from local values and turns world-space writes back into local ones.
 * World matrix, rotation and scale are each cached with the clock reading at which they were made,
 * and each read first brings the parent's cache up to date. Hierarchy calls are passed on to the
 * owning object.
 */
#include "platform/core/Transform.h"

#include "platform/core/Object.h"

namespace vandrel {

const Matrix4x4& Transform::WorldMatrix() const {
  // A due driver may change the local values and so stamp_, which is why it runs before the cache
  // is tested.
  Settle();
  const Transform* p = parent();
  const Matrix4x4* parentMatrix = p ? &p->WorldMatrix() : nullptr;
  // Suppose parent and child were cached at 5 and the parent then moves at 6. The parent rebuilds
  // with 6, and the child, still at 5, rebuilds too although its own stamp is old.
  if (matrixAt_ != 0 && stamp_ <= matrixAt_ && (!p || p->matrixAt_ <= matrixAt_)) return worldMatrix_;
  const Matrix4x4 local = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
  worldMatrix_ = parentMatrix ? *parentMatrix * local : local;
  matrixAt_ = clock_;
  return worldMatrix_;
}

const Quaternion& Transform::WorldRotation() const {
  Settle();
  const Transform* p = parent();
  const Quaternion* parentRotation = p ? &p->WorldRotation() : nullptr;
  if (rotationAt_ != 0 && stamp_ <= rotationAt_ && (!p || p->rotationAt_ <= rotationAt_)) return worldRotation_;
  worldRotation_ = parentRotation ? (*parentRotation * localRotation_).normalized() : localRotation_;
  rotationAt_ = clock_;
  return worldRotation_;
}

const Vector3& Transform::WorldScale() const {
  Settle();
  const Transform* p = parent();
  const Vector3* parentScale = p ? &p->WorldScale() : nullptr;
  if (scaleAt_ != 0 && stamp_ <= scaleAt_ && (!p || p->scaleAt_ <= scaleAt_)) return worldScale_;
  worldScale_ = parentScale ? Vector3::Scale(*parentScale, localScale_) : localScale_;
  scaleAt_ = clock_;
  return worldScale_;
}

Matrix4x4 Transform::localToWorldMatrix() const { return WorldMatrix(); }

Vector3 Transform::position() const {
  Settle();
  const Transform* p = parent();
  return p ? p->WorldMatrix().MultiplyPoint3x4(localPosition_) : localPosition_;
}

void Transform::SetPosition(Vector3 v) {
  Settle();
  const Transform* p = parent();
  // The local value is stored, so the position follows later moves of the parent.
  Assign(localPosition_, p ? p->worldToLocalMatrix().MultiplyPoint3x4(v) : v);
}

Quaternion Transform::rotation() const { return WorldRotation(); }

void Transform::SetRotation(Quaternion q) {
  Settle();
  const Transform* p = parent();
  Assign(localRotation_, p ? (Quaternion::Inverse(p->WorldRotation()) * q).normalized() : q.normalized());
}

Vector3 Transform::lossyScale() const { return WorldScale(); }

void Transform::LookAt(Vector3 worldPoint, Vector3 worldUp) {
  Vector3 dir = worldPoint - position();
  // Closer than about 1e-6 units there is no usable direction, and the rotation is kept.
  if (dir.sqrMagnitude() < 1e-12f) return;
  SetRotation(Quaternion::LookRotation(dir, worldUp));
}

void Transform::SetParent(Transform* p, bool keepWorldPlacement) {
  if (Object* o = gameObject()) o->SetParent(p ? p->gameObject() : nullptr, keepWorldPlacement);
}

int Transform::childCount() const { return gameObject() ? gameObject()->childCount() : 0; }

Transform* Transform::GetChild(int index) const {
  Object* c = gameObject() ? gameObject()->GetChild(index) : nullptr;
  return c ? c->transform() : nullptr;
}

Transform* Transform::Find(std::string_view path) const {
  const Object* cur = gameObject();
  // For "a/b" the first turn finds "a" and leaves "b", the second finds "b" and leaves nothing. A
  // missing name ends the loop with null, and an empty path also gives null, because cur is still
  // this object.
  while (cur && !path.empty()) {
    auto slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    cur = cur->FindChild(part);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return cur && cur != gameObject() ? cur->transform() : nullptr;
}

int Transform::GetSiblingIndex() const { return gameObject() ? gameObject()->siblingIndex() : 0; }

void Transform::SetSiblingIndex(int index) {
  if (gameObject()) gameObject()->SetSiblingIndex(index);
}

void Transform::SetAsLastSibling() {
  if (gameObject()) gameObject()->SetSiblingIndex(1 << 30);
}

}  // namespace vandrel
