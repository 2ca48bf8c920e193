/*
 * Switches control between a task and the tasks it awaits, all sharing one entry. Nest makes the
 * awaited coroutine the entry's leaf and starts it at once; when it finishes, the final awaiter
 * makes the parent the leaf again and continues there.
 */
#include "platform/core/Task.h"

#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace vandrel {

std::coroutine_handle<> Task::promise_type::FinalAwaiter::await_suspend(std::coroutine_handle<promise_type> h) noexcept {
  promise_type& p = h.promise();
  TaskEntry* e = p.entry;
  // A nested task of a cancelled entry does not return to its parent; control goes back to the
  // scheduler.
  if (e && !e->cancelled && p.continuation) {
    e->leaf = p.continuation;
    return p.continuation;
  }
  if (e && !p.continuation) e->done = true;
  return std::noop_coroutine();
}

void Task::promise_type::unhandled_exception() noexcept {
  // A failing task ends itself only.
  try {
    throw;
  } catch (const std::exception& ex) {
    Log::Error(std::string("task failed: ") + ex.what());
  } catch (...) {
    Log::Error("task failed");
  }
  // Set before the final awaiter runs, so an awaiting parent is not continued.
  if (entry) entry->cancelled = true;
}

std::coroutine_handle<> Task::Nest(TaskEntry* entry, std::coroutine_handle<> parent) noexcept {
  handle_.promise().entry = entry;
  handle_.promise().continuation = parent;
  if (entry) entry->leaf = handle_;
  return handle_;
}

namespace detail {
void SuspendTask(TaskEntry* entry, std::coroutine_handle<> h, TaskWait wait, double seconds) {
  if (!entry) return;
  World::Current().SuspendTask(entry, h, wait, seconds);
}
}  // namespace detail

}  // namespace vandrel
