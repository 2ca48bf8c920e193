/*
 * Drives a component's life cycle and forwards its tasks and delayed calls to the current world.
 * Each step sets its flag before it runs the hook, so a hook that calls back into the component
 * sees the new state.
 */
#include "platform/core/Component.h"

#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"

namespace vandrel {

Component::~Component() = default;

Transform* Component::transform() const noexcept { return object_ ? object_->transform() : nullptr; }

// The static empty string gives the returned reference something lasting to refer to when there is
// no object.
const std::string& Component::name() const noexcept {
  static const std::string none;
  return object_ ? object_->name() : none;
}

bool Component::isActiveAndEnabled() const noexcept {
  return IsAlive() && enabled_ && object_ && object_->activeInHierarchy() && !object_->isTemplate();
}

void Component::SetEnabled(bool on) {
  if (enabled_ == on || IsTransform()) return;
  enabled_ = on;
  // Before waking, after destruction or on an inactive object only the flag changes, and no hook
  // runs here.
  if (!woken_ || destroyed_ || !object_ || !object_->activeInHierarchy()) return;
  // enableCalled_ keeps the hooks paired: OnDisable runs here only after an OnEnable, and neither
  // runs twice in a row.
  if (on && !enableCalled_) Enable();
  if (!on && enableCalled_) Disable();
}

void Component::Wake() {
  woken_ = true;
  if (auto* w = World::CurrentOrNull()) w->OnComponentWoken(this);
  OnWake();
}

void Component::Enable() {
  enableCalled_ = true;
  OnEnable();
}

void Component::Disable() {
  enableCalled_ = false;
  OnDisable();
}

void Component::Start() {
  started_ = true;
  OnStart();
}

void Component::Destroyed() {
  destroyed_ = true;
  // A component that never woke gets no OnDestroy, so overrides can count on Wake having begun.
  if (woken_) OnDestroy();
}

TaskId Component::StartTask(Task task) {
  // Id 0 tells the caller that no task was started.
  if (!IsAlive() || !object_) return 0;
  return World::Current().StartTask(this, std::move(task));
}

void Component::StopTask(TaskId id) { World::Current().StopTask(this, id); }

void Component::StopAllTasks() { World::Current().StopTasksOf(this); }

void Component::Invoke(const std::string& method, double seconds, std::function<void()> fn) {
  if (!IsAlive()) return;
  World::Current().AddInvoke(this, method, seconds, std::move(fn));
}

void Component::CancelInvoke(const std::string& method) { World::Current().CancelInvokes(this, &method); }

// A null name stands for all of this component's delayed calls.
void Component::CancelAllInvokes() { World::Current().CancelInvokes(this, nullptr); }

bool Component::IsInvoking(const std::string& method) const { return World::Current().HasInvoke(this, method); }

}  // namespace vandrel
