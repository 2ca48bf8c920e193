#include "platform/services/PlatformEventQueue.h"

#include <utility>

namespace vandrel {

bool PlatformEventQueue::Post(std::function<void()> callback) {
  if (!callback) return true;
  std::lock_guard<std::mutex> guard(mutex_);
  if (closed_) return false;
  items_.push_back(std::move(callback));
  return true;
}

std::size_t PlatformEventQueue::Drain() {
  std::vector<std::function<void()>> batch;
  {
    std::lock_guard<std::mutex> guard(mutex_);
    batch.swap(items_);
  }
  // Run outside the lock: a callback may post, and a platform thread must never wait on game code.
  for (auto& callback : batch) callback();
  return batch.size();
}

void PlatformEventQueue::Close() {
  std::vector<std::function<void()>> dropped;
  std::lock_guard<std::mutex> guard(mutex_);
  closed_ = true;
  dropped.swap(items_);
}

std::size_t PlatformEventQueue::pending() const {
  std::lock_guard<std::mutex> guard(mutex_);
  return items_.size();
}

bool PlatformEventQueue::closed() const {
  std::lock_guard<std::mutex> guard(mutex_);
  return closed_;
}

}  // namespace vandrel
