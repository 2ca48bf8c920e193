#pragma once

#include <mutex>

namespace vandrel::net {

// A mutex held for a scope: `Lock::Guard guard(netLock);`.
class Lock {
 public:
  class Guard {
   public:
    [[nodiscard]] explicit Guard(Lock& lock) : held(lock.mutex) {}
    Guard(const Guard&) = delete;
    Guard& operator=(const Guard&) = delete;

   private:
    std::lock_guard<std::mutex> held;
  };

  Lock() = default;
  Lock(const Lock&) = delete;
  Lock& operator=(const Lock&) = delete;

 private:
  std::mutex mutex;
};

}  // namespace vandrel::net
