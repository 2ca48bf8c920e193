#pragma once

#include <functional>
#include <thread>

namespace vandrel::net {

// A background thread that is always joined: by Join, by being replaced, or by its destructor.
class Thread {
 public:
  Thread() noexcept = default;
  ~Thread();
  Thread(Thread&& other) noexcept = default;
  Thread& operator=(Thread&& other) noexcept;
  Thread(const Thread&) = delete;
  Thread& operator=(const Thread&) = delete;

  // Runs body on a new thread. False when this one still runs a thread or none could be made.
  [[nodiscard]] bool Start(std::function<void()> body) noexcept;

  // Waits for the thread to end; does nothing without one, or when called from the thread itself.
  void Join() noexcept;

  [[nodiscard]] bool IsJoinable() const noexcept { return thread.joinable(); }
  // True when called from this thread's own body.
  [[nodiscard]] bool IsCurrent() const noexcept { return thread.get_id() == std::this_thread::get_id(); }

 private:
  std::thread thread;
};

}  // namespace vandrel::net
