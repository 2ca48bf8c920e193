#include "platform/core/Transform.h"

#include "platform/core/Object.h"

namespace vandrel {

Matrix4x4 Transform::localToWorldMatrix() const {
  Settle();
  Matrix4x4 local = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
  Transform* p = parent();
  return p ? p->localToWorldMatrix() * local : local;
}

Vector3 Transform::position() const {
  Settle();
  Transform* p = parent();
  return p ? p->localToWorldMatrix().MultiplyPoint3x4(localPosition_) : localPosition_;
}

void Transform::SetPosition(Vector3 v) {
  Settle();
  Touch();
  Transform* p = parent();
  localPosition_ = p ? p->worldToLocalMatrix().MultiplyPoint3x4(v) : v;
}

Quaternion Transform::rotation() const {
  Settle();
  Transform* p = parent();
  return p ? (p->rotation() * localRotation_).normalized() : localRotation_;
}

void Transform::SetRotation(Quaternion q) {
  Settle();
  Touch();
  Transform* p = parent();
  localRotation_ = p ? (Quaternion::Inverse(p->rotation()) * q).normalized() : q.normalized();
}

Vector3 Transform::lossyScale() const {
  Settle();
  Transform* p = parent();
  return p ? Vector3::Scale(p->lossyScale(), localScale_) : localScale_;
}

void Transform::LookAt(Vector3 worldPoint, Vector3 worldUp) {
  Vector3 dir = worldPoint - position();
  if (dir.sqrMagnitude() < 1e-12f) return;
  SetRotation(Quaternion::LookRotation(dir, worldUp));
}

Transform* Transform::parent() const {
  Object* o = gameObject();
  return o && o->parent() ? o->parent()->transform() : nullptr;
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
