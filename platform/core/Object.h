#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Transform.h"

namespace vandrel {

class Scene;
class World;

// A scene object: a name, an active flag, a transform, components and children.
class Object final : public Trackable {
 public:
  ~Object() override;
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  // A new object at the top of the scene being built (else the active scene), or under `parent`.
  static Object* Create(std::string name, Object* parent = nullptr);
  // A template: outside every scene, never updated or drawn, cloned with Instantiate. It lives as long
  // as the scene being built (or, outside a build, the world).
  static Object* CreateTemplate(std::string name);

  // A deep copy of `original` with its children and components; references inside the copied tree
  // point at the copies. Named after the original with " (Clone)".
  static Object* Instantiate(const Object& original, Object* parent = nullptr, bool keepWorldPlacement = false);
  static Object* Instantiate(const Object& original, Vector3 position, Quaternion rotation, Object* parent = nullptr);
  template <typename T>
  static T* Instantiate(const T& originalComponent, Object* parent = nullptr);

  // Destroyed after this frame's updates (or after `delay` seconds of game time).
  static void Destroy(Object* obj, double delay = 0);
  static void Destroy(Component* component);
  // Destroyed within the call.
  static void DestroyNow(Object* obj);
  static void KeepAcrossLoads(Object* obj);
  // The first active object with this name in the loaded scenes ("a/b" finds b under a).
  static Object* Find(std::string_view name);

  [[nodiscard]] const std::string& name() const noexcept { return name_; }
  void SetName(std::string n) { name_ = std::move(n); }
  [[nodiscard]] bool activeSelf() const noexcept { return activeSelf_; }
  // Asked for every component in every pass: the answer is kept until the world's hierarchy next
  // changes (an activation, a parent, a destruction anywhere).
  [[nodiscard]] bool activeInHierarchy() const noexcept {
    return activeEpoch_ == *hierarchyEpoch_ ? activeCached_ : WorkOutActive();
  }
  void SetActive(bool active);
  [[nodiscard]] bool isTemplate() const noexcept { return template_; }
  [[nodiscard]] bool destroyPending() const noexcept { return destroyPending_; }

  [[nodiscard]] Transform* transform() const noexcept { return transform_; }
  [[nodiscard]] Object* parent() const noexcept { return parent_; }
  void SetParent(Object* parent, bool keepWorldPlacement = true);
  [[nodiscard]] int childCount() const noexcept { return static_cast<int>(children_.size()); }
  [[nodiscard]] Object* GetChild(int index) const noexcept;
  [[nodiscard]] Object* FindChild(std::string_view name) const noexcept;
  [[nodiscard]] int siblingIndex() const noexcept;
  void SetSiblingIndex(int index);
  // The scene that holds this object (the kept-across-loads set counts as a scene of its own).
  [[nodiscard]] Scene* scene() const noexcept;
  [[nodiscard]] Object* root() noexcept;

  template <typename T, typename... Args>
  T* AddComponent(Args&&... args);
  template <typename T>
  [[nodiscard]] T* GetComponent() const;
  template <typename T>
  [[nodiscard]] std::vector<T*> GetComponents() const;
  // Searches this object and its children depth first; inactive ones only when asked.
  template <typename T>
  [[nodiscard]] T* GetComponentInChildren(bool includeInactive = false) const;
  template <typename T>
  [[nodiscard]] std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  template <typename T>
  [[nodiscard]] T* GetComponentInParent() const;
  // Removes one component at once.
  void RemoveComponent(Component* component);
  [[nodiscard]] const std::vector<std::unique_ptr<Component>>& components() const noexcept { return components_; }
  [[nodiscard]] bool HasCamera() const;

 private:
  friend class World;
  friend class Scene;
  friend class Transform;
  Object(World& world, std::string name);

  void AttachComponent(std::unique_ptr<Component> c, Component::Cloner cloner);
  void CollectTree(std::vector<Object*>& out);
  void DeactivateTree();
  static Object* InstantiateImpl(const Object& original, Object* parent, bool keepWorldPlacement,
                                 const Vector3* position, const Quaternion* rotation);
  std::unique_ptr<Object> DetachFromOwner();
  void AdoptChild(std::unique_ptr<Object> child, int index = -1);
  void HierarchyChanged() noexcept;
  [[nodiscard]] bool WorkOutActive() const noexcept;

  // What every pass reads of an object (its world, flags and activity cache, parent, transform)
  // comes first, together; the name and the lists after.
  World& world_;
  const std::uint64_t* hierarchyEpoch_;  // the world's
  bool activeSelf_ = true;
  bool template_ = false;
  bool activated_ = false;  // has been through an activation pass (components may wake)
  bool destroyPending_ = false;
  bool destroyed_ = false;
  mutable bool activeCached_ = false;
  mutable std::uint64_t activeEpoch_ = 0;  // the world's hierarchy epoch activeCached_ was worked out in
  Scene* scene_ = nullptr;  // for roots; children ask their root
  Object* parent_ = nullptr;
  Transform* transform_ = nullptr;
  std::string name_;
  std::vector<std::unique_ptr<Component>> components_;
  std::vector<std::unique_ptr<Object>> children_;
};

namespace detail {
template <typename T>
std::unique_ptr<Component> CloneAs(const Component& c) {
  if constexpr (std::is_copy_constructible_v<T>) {
    return std::make_unique<T>(static_cast<const T&>(c));
  } else {
    return nullptr;
  }
}
}  // namespace detail

template <typename T, typename... Args>
T* Object::AddComponent(Args&&... args) {
  static_assert(std::is_base_of_v<Component, T>);
  auto c = std::make_unique<T>(std::forward<Args>(args)...);
  T* raw = c.get();
  AttachComponent(std::move(c), &detail::CloneAs<T>);
  return raw;
}

template <typename T>
T* Object::GetComponent() const {
  for (const auto& c : components_) {
    if (!c->IsAlive()) continue;
    if (auto* t = dynamic_cast<T*>(c.get())) return t;
  }
  return nullptr;
}

template <typename T>
std::vector<T*> Object::GetComponents() const {
  std::vector<T*> out;
  for (const auto& c : components_) {
    if (!c->IsAlive()) continue;
    if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
  }
  return out;
}

template <typename T>
T* Object::GetComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy() && !template_) return nullptr;
  if (T* t = GetComponent<T>()) return t;
  for (const auto& child : children_) {
    if (!child->IsAlive() || (!includeInactive && !child->activeSelf_)) continue;
    if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
  }
  return nullptr;
}

template <typename T>
std::vector<T*> Object::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  if (!includeInactive && !activeInHierarchy() && !template_) return out;
  for (T* t : GetComponents<T>()) out.push_back(t);
  for (const auto& child : children_) {
    if (!child->IsAlive() || (!includeInactive && !child->activeSelf_)) continue;
    for (T* t : child->GetComponentsInChildren<T>(includeInactive)) out.push_back(t);
  }
  return out;
}

template <typename T>
T* Object::GetComponentInParent() const {
  for (const Object* o = this; o; o = o->parent_) {
    if (T* t = o->GetComponent<T>()) return t;
  }
  return nullptr;
}

template <typename T>
T* Object::Instantiate(const T& originalComponent, Object* parent) {
  const Object* src = originalComponent.gameObject();
  int index = 0;
  for (const auto& c : src->components_) {
    if (c.get() == &originalComponent) break;
    ++index;
  }
  Object* copy = Instantiate(*src, parent, false);
  if (!copy || index >= static_cast<int>(copy->components_.size())) return nullptr;
  return dynamic_cast<T*>(copy->components_[index].get());
}

template <typename T>
T* Component::GetComponent() const {
  return object_ ? object_->GetComponent<T>() : nullptr;
}

}  // namespace vandrel
