/*
 * Count adds to a pending total and leaves the decision to log to Flush, which clears the total
 * only when it writes a line.
 */
#include "multiplayer/WarningThrottle.h"

#include "platform/core/Log.h"

namespace vandrel {

void WarningThrottle::Count(double now, long count) {
  if (count <= 0) return;
  pending_ += count;
  Flush(now);
}

void WarningThrottle::Flush(double now) {
  // everLogged_ lets the first line through even at a clock below 1.0.
  if (pending_ <= 0 || (everLogged_ && now - lastLogged_ < 1.0)) return;
  Log::Warning(pending_ == 1 ? text_ : text_ + " (x" + std::to_string(pending_) + " in the last second)");
  pending_ = 0;
  lastLogged_ = now;
  everLogged_ = true;
}

}  // namespace vandrel
