#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/Task.h"

namespace vandrel {

class Object;
class Transform;
class World;

// Base of every behaviour attached to a scene object. The engine calls the On* hooks; game code
// overrides the ones it needs.
class Component : public Trackable {
 public:
  Component() = default;
  // A copy (made by Instantiate) takes the values, never the engine's bookkeeping.
  Component(const Component& o) : Trackable(o), enabled_(o.enabled_) {}
  Component& operator=(const Component&) = delete;
  ~Component() override;

  [[nodiscard]] Object* gameObject() const noexcept { return object_; }
  [[nodiscard]] Transform* transform() const noexcept;
  [[nodiscard]] const std::string& name() const noexcept;
  [[nodiscard]] bool enabled() const noexcept { return enabled_; }
  void SetEnabled(bool on);
  [[nodiscard]] bool isActiveAndEnabled() const noexcept;

  template <typename T>
  [[nodiscard]] T* GetComponent() const;

  // Frame-stepped tasks. The first step runs inside StartTask. Starting on an inactive object does nothing.
  TaskId StartTask(Task task);
  void StopTask(TaskId id);
  void StopAllTasks();
  // Calls fn after `seconds` of game time, by name so it can be cancelled, if this component still exists.
  void Invoke(const std::string& method, double seconds, std::function<void()> fn);
  void CancelInvoke(const std::string& method);
  void CancelAllInvokes();
  [[nodiscard]] bool IsInvoking(const std::string& method) const;

  // Update order: lower first, then creation order.
  [[nodiscard]] virtual int UpdatePriority() const { return 0; }
  // Components on a camera's object get OnAfterRender.
  [[nodiscard]] virtual bool ActsAsCamera() const { return false; }
  // Runs (starts and frame updates) while the game is paused behind a platform screen.
  [[nodiscard]] virtual bool RunsWhilePaused() const { return false; }
  // Transforms cannot be removed or copied apart from their object.
  [[nodiscard]] virtual bool IsTransform() const { return false; }

 protected:
  virtual void OnWake() {}
  virtual void OnEnable() {}
  virtual void OnStart() {}
  // The world calls these three only on components that override them: reaching the empty hook here
  // takes the component off that pass for good (so an override never calls these base hooks).
  virtual void OnUpdate() { skips_ |= kSkipUpdate; }
  virtual void OnFixedUpdate() { skips_ |= kSkipFixedUpdate; }
  virtual void OnAfterRender() { skips_ |= kSkipAfterRender; }
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationQuit() {}
  virtual void OnContactBegin(Object& /*other*/) {}

 private:
  friend class Object;
  friend class World;
  using Cloner = std::unique_ptr<Component> (*)(const Component&);
  static constexpr std::uint8_t kSkipUpdate = 1, kSkipFixedUpdate = 2, kSkipAfterRender = 4;

  void Wake();
  void Enable();
  void Disable();
  void Start();
  void Update() { OnUpdate(); }
  void FixedUpdate() { OnFixedUpdate(); }
  void AfterRender() { OnAfterRender(); }
  void Destroyed();
  void Quit() { OnApplicationQuit(); }
  void ContactBegin(Object& other) { OnContactBegin(other); }

  Object* object_ = nullptr;
  Cloner cloner_ = nullptr;
  bool enabled_ = true;
  bool woken_ = false;
  bool enableCalled_ = false;
  bool started_ = false;
  bool destroyed_ = false;
  std::uint8_t skips_ = 0;  // hooks found empty, by the bits below
  bool afterRenderListed_ = false;
  std::uint64_t order_ = 0;
  std::uint64_t wakeOrder_ = 0;

 public:
  // Engine internals the world needs from outside the class.
  [[nodiscard]] bool woken() const noexcept { return woken_; }
  [[nodiscard]] bool started() const noexcept { return started_; }
  [[nodiscard]] std::uint64_t creationOrder() const noexcept { return order_; }
  void DeliverContact(Object& other) { ContactBegin(other); }
};

}  // namespace vandrel
