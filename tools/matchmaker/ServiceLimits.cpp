/*
 * Limits requests per address and repeated warnings per kind, both by the times callers pass in.
 * RequestRate holds the same addresses in a list, ordered by last request, and in a map of
 * iterators into it, so every insert or removal must touch both. WarningThrottle keeps its state
 * per kind and calls the sink from within Warn.
 */
#include "tools/matchmaker/ServiceLimits.h"

#include <algorithm>
#include <utility>

namespace vandrel::tools {

RequestRate::RequestRate(double perSecond, double burst, std::size_t maxAddresses)
    : perSecond_(std::max(perSecond, 1e-6)), burst_(std::max(burst, 1.0)), maxAddresses_(std::max<std::size_t>(maxAddresses, 1)) {}

bool RequestRate::Allow(net::Ipv4Address address, double now) {
  // Quiet addresses at the back have their whole burst back: nothing to remember about them.
  const double refill = burst_ / perSecond_;
  // At 20 a second and a burst of 40, refill is 2 seconds.
  while (!recent_.empty() && now - recent_.back().last >= refill) {
    byAddress_.erase(recent_.back().address);
    recent_.pop_back();
  }
  auto found = byAddress_.find(address.Value());
  if (found == byAddress_.end()) {
    if (byAddress_.size() >= maxAddresses_) {
      // The constructor's minimum of one address guarantees a back entry here.
      byAddress_.erase(recent_.back().address);
      recent_.pop_back();
    }
    recent_.push_front({address.Value(), burst_, now});
    found = byAddress_.emplace(address.Value(), recent_.begin()).first;
  } else {
    // Splicing moves the node and keeps the map's iterator valid.
    recent_.splice(recent_.begin(), recent_, found->second);
  }
  Bucket& bucket = *found->second;
  bucket.tokens = std::min(burst_, bucket.tokens + std::max(0.0, now - bucket.last) * perSecond_);
  bucket.last = now;
  if (bucket.tokens < 1) return false;
  bucket.tokens -= 1;
  return true;
}

WarningThrottle::WarningThrottle(Sink sink, double intervalSeconds) : sink_(std::move(sink)), interval_(intervalSeconds) {}

void WarningThrottle::Warn(const std::string& kind, const std::string& text, double now) {
  Kind& k = kinds_[kind];
  if (k.said && now - k.lastOut < interval_) {
    ++k.heldBack;
    return;
  }
  std::string line = text;
  if (k.heldBack > 0) line += " (and " + std::to_string(k.heldBack) + " more like it since the last)";
  k.said = true;
  k.lastOut = now;
  k.heldBack = 0;
  if (sink_) sink_(line);
}

}  // namespace vandrel::tools
