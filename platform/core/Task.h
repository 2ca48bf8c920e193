/*
 * Defines the coroutine type for frame-stepped tasks and the awaitables that pause them. A new
 * task stays suspended until the world stores a TaskEntry in its promise and resumes it. From then
 * on each wait hands that entry, the waiting coroutine and the kind of wait to
 * detail::SuspendTask. An awaited Task receives the same entry, so the whole chain is scheduled as
 * one.
 */
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>

namespace vandrel {

class Component;
struct TaskEntry;

// A frame-stepped task: a coroutine that belongs to a component and is resumed by the world.
// Start it with Component::StartTask; it can co_await NextFrame(), WaitSeconds(t), EndOfFrame()
// or another Task (which then runs inside it).
class Task {
 public:
  struct promise_type {
    // Null until the task is started or awaited; SuspendTask ignores a wait that has no entry.
    TaskEntry* entry = nullptr;
    std::coroutine_handle<> continuation;

    Task get_return_object() { return Task(std::coroutine_handle<promise_type>::from_promise(*this)); }
    // Nothing of the body runs at creation, since the entry has to be in place before the first
    // wait.
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
      void await_resume() noexcept {}
    };
    // The frame stays suspended at its end, so the handle's owner can still ask done() and must
    // destroy it.
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept;
  };
  using Handle = std::coroutine_handle<promise_type>;

  Task() = default;
  explicit Task(Handle h) : handle_(h) {}
  Task(Task&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Task& operator=(Task&& o) noexcept {
    if (this != &o) {
      Reset();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  Task(const Task&) = delete;
  Task& operator=(const Task&) = delete;
  ~Task() { Reset(); }

  // The caller takes over the frame and has to destroy it; the Task is empty afterwards and its
  // destructor does nothing.
  [[nodiscard]] Handle Release() noexcept { return std::exchange(handle_, {}); }
  [[nodiscard]] bool valid() const noexcept { return static_cast<bool>(handle_); }

  // Awaiting a task runs it as part of the awaiting one.
  bool await_ready() const noexcept { return !handle_ || handle_.done(); }
  template <typename P>
  std::coroutine_handle<> await_suspend(std::coroutine_handle<P> parent) noexcept {
    // The returned handle is resumed directly, so the nested task runs up to its first wait
    // without passing through the scheduler.
    return Nest(parent.promise().entry, parent);
  }
  void await_resume() const noexcept {}

 private:
  std::coroutine_handle<> Nest(TaskEntry* entry, std::coroutine_handle<> parent) noexcept;
  void Reset() noexcept {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

enum class TaskWait : std::uint8_t { None, NextFrame, Seconds, EndOfFrame };

// Bookkeeping of one started task, owned by the world's scheduler.
struct TaskEntry {
  std::uint64_t id = 0;
  Component* owner = nullptr;
  Task::Handle root;
  std::coroutine_handle<> leaf;  // the innermost coroutine, resumed next
  TaskWait wait = TaskWait::None;
  double wakeTime = 0;
  std::int64_t waitFrame = 0;
  // Grows with each wait, which gives the order of resuming and shows whether a task has begun a
  // new wait.
  std::uint64_t waitSeq = 0;
  bool done = false;
  bool cancelled = false;
  bool running = false;
};

namespace detail {
void SuspendTask(TaskEntry* entry, std::coroutine_handle<> h, TaskWait wait, double seconds);
}

struct NextFrame {
  bool await_ready() const noexcept { return false; }
  template <typename P>
  void await_suspend(std::coroutine_handle<P> h) const {
    detail::SuspendTask(h.promise().entry, h, TaskWait::NextFrame, 0);
  }
  void await_resume() const noexcept {}
};

struct WaitSeconds {
  double seconds = 0;
  explicit WaitSeconds(double s) : seconds(s) {}
  bool await_ready() const noexcept { return false; }
  template <typename P>
  void await_suspend(std::coroutine_handle<P> h) const {
    detail::SuspendTask(h.promise().entry, h, TaskWait::Seconds, seconds);
  }
  void await_resume() const noexcept {}
};

struct EndOfFrame {
  bool await_ready() const noexcept { return false; }
  template <typename P>
  void await_suspend(std::coroutine_handle<P> h) const {
    detail::SuspendTask(h.promise().entry, h, TaskWait::EndOfFrame, 0);
  }
  void await_resume() const noexcept {}
};

using TaskId = std::uint64_t;

}  // namespace vandrel
