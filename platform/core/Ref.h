#pragma once

#include <memory>
#include <type_traits>

namespace vandrel {

// Liveness token shared between a thing and every reference to it.
struct LifeToken {
  bool alive = true;
};

// Base of everything a Ref can point at: scene objects and components.
class Trackable {
 public:
  Trackable() : token_(std::make_shared<LifeToken>()) {}
  Trackable(const Trackable&) : token_(std::make_shared<LifeToken>()) {}
  Trackable& operator=(const Trackable&) { return *this; }
  virtual ~Trackable() { token_->alive = false; }

  [[nodiscard]] bool IsAlive() const noexcept { return token_->alive; }
  [[nodiscard]] const std::shared_ptr<LifeToken>& lifeToken() const noexcept { return token_; }

 protected:
  void MarkDead() noexcept { token_->alive = false; }

 private:
  std::shared_ptr<LifeToken> token_;
};

namespace detail {
class RefBase;
// Set while a template is being copied, so references inside the copy can be redirected.
void RegisterCloneFixup(RefBase* ref);
void UnregisterCloneFixup(RefBase* ref);
bool CloneInProgress() noexcept;

class RefBase {
 public:
  RefBase() = default;
  explicit RefBase(Trackable* t) : ptr_(t), token_(t ? t->lifeToken() : nullptr) {}
  RefBase(const RefBase& o) : ptr_(o.ptr_), token_(o.token_) {
    if (ptr_ && CloneInProgress()) RegisterCloneFixup(this);
  }
  RefBase& operator=(const RefBase& o) {
    ptr_ = o.ptr_;
    token_ = o.token_;
    return *this;
  }
  ~RefBase() {
    if (CloneInProgress()) UnregisterCloneFixup(this);
  }
  [[nodiscard]] Trackable* raw() const noexcept { return token_ && token_->alive ? ptr_ : nullptr; }
  // The target as it was set, alive or not; only for identity comparisons.
  [[nodiscard]] const Trackable* identity() const noexcept { return ptr_; }
  void Retarget(Trackable* t) {
    ptr_ = t;
    token_ = t ? t->lifeToken() : nullptr;
  }

 private:
  Trackable* ptr_ = nullptr;
  std::shared_ptr<LifeToken> token_;
};
}  // namespace detail

// A weak reference to an object or component: once its target is destroyed it reads as none.
template <typename T>
class Ref : public detail::RefBase {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* t) : RefBase(ToTrackable(t)) {}
  template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*> && !std::is_same_v<U, T>>>
  Ref(const Ref<U>& o) : RefBase(ToTrackable(static_cast<T*>(o.get()))) {}

  [[nodiscard]] T* get() const noexcept { return static_cast<T*>(FromTrackable(raw())); }
  T* operator->() const noexcept { return get(); }
  T& operator*() const noexcept { return *get(); }
  explicit operator bool() const noexcept { return raw() != nullptr; }
  bool operator==(std::nullptr_t) const noexcept { return raw() == nullptr; }
  template <typename U>
  bool operator==(const Ref<U>& o) const noexcept {
    return raw() == o.raw();
  }
  bool operator==(const T* p) const noexcept { return get() == p; }

 private:
  static Trackable* ToTrackable(T* t) { return t ? static_cast<Trackable*>(t) : nullptr; }
  static T* FromTrackable(Trackable* t) { return t ? static_cast<T*>(t) : nullptr; }
};

// Reads a reference as another component type, none when it is not one.
template <typename To, typename From>
Ref<To> RefCast(const Ref<From>& r) {
  return Ref<To>(dynamic_cast<To*>(r.get()));
}

}  // namespace vandrel
