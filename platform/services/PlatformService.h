#pragma once

#include <functional>
#include <memory>
#include <mutex>

#include "platform/services/PlatformEventQueue.h"

namespace vandrel {

// Base of every platform-service implementation: the way back to the main thread. Implementations
// are held by std::shared_ptr (PlatformServices installs them so), which lets a posted callback
// check that its service still exists.
class PlatformService : public std::enable_shared_from_this<PlatformService> {
 public:
  PlatformService() = default;
  virtual ~PlatformService() = default;
  PlatformService(const PlatformService&) = delete;
  PlatformService& operator=(const PlatformService&) = delete;

  // PlatformServices binds an implementation to its queue when installing it, and unbinds it
  // (null) when it is replaced.
  void BindEventQueue(std::shared_ptr<PlatformEventQueue> queue);
  [[nodiscard]] bool HasEventQueue() const;

 protected:
  // Runs fn on the main thread at the next drain. Safe from any thread. Without a queue (not
  // installed, or replaced) the callback is dropped and the drop is logged.
  void PostToMainThread(std::function<void()> fn) const;

 private:
  mutable std::mutex mutex_;
  std::shared_ptr<PlatformEventQueue> queue_;
};

}  // namespace vandrel
