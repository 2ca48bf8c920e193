#include "platform/net/Thread.h"

#include <utility>

namespace vandrel::net {

Thread::~Thread() {
  if (IsCurrent()) {
    // A body that drops its own handle cannot wait for itself.
    thread.detach();
    return;
  }
  Join();
}

Thread& Thread::operator=(Thread&& other) noexcept {
  if (this != &other) {
    Join();
    if (thread.joinable()) {
      thread.detach();
    }
    thread = std::move(other.thread);
  }
  return *this;
}

bool Thread::Start(std::function<void()> body) noexcept {
  if (thread.joinable() || !body) {
    return false;
  }
  try {
    thread = std::thread(std::move(body));
  } catch (...) {  // no thread to be had, or no memory for its body
    return false;
  }
  return true;
}

void Thread::Join() noexcept {
  if (thread.joinable() && !IsCurrent()) {
    thread.join();
  }
}

}  // namespace vandrel::net
