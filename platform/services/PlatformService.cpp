#include "platform/services/PlatformService.h"

#include <utility>

#include "platform/core/Log.h"

namespace vandrel {

void PlatformService::BindEventQueue(std::shared_ptr<PlatformEventQueue> queue) {
  std::lock_guard<std::mutex> guard(mutex_);
  queue_ = std::move(queue);
}

bool PlatformService::HasEventQueue() const {
  std::lock_guard<std::mutex> guard(mutex_);
  return queue_ != nullptr;
}

void PlatformService::PostToMainThread(std::function<void()> fn) const {
  std::shared_ptr<PlatformEventQueue> queue;
  {
    std::lock_guard<std::mutex> guard(mutex_);
    queue = queue_;
  }
  if (!queue) {
    Log::Warning("Platform callback dropped: its service is not installed");
    return;
  }
  // A closed queue means the world is shutting down; nobody is left to receive the callback.
  (void)queue->Post(std::move(fn));
}

}  // namespace vandrel
