#pragma once

#include <cstddef>
#include <functional>
#include <mutex>
#include <vector>

namespace vandrel {

// Callbacks handed to the main thread by platform services (ad events, sign-in results, popup
// closes). Any thread may post; the main thread drains once per frame.
class PlatformEventQueue {
 public:
  // Safe from any thread. Returns false, dropping the callback, once the queue is closed.
  bool Post(std::function<void()> callback);
  // Main thread only: runs what was posted before the call, oldest first. Callbacks posted while
  // draining wait for the next drain, so a callback that posts again cannot stall the frame.
  std::size_t Drain();
  // Drops what is pending and refuses further posts (the world is going away).
  void Close();
  [[nodiscard]] std::size_t pending() const;
  [[nodiscard]] bool closed() const;

 private:
  mutable std::mutex mutex_;
  std::vector<std::function<void()>> items_;
  bool closed_ = false;
};

}  // namespace vandrel
