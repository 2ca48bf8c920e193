#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <string>
#include <unordered_map>

#include "platform/net/Ipv4Address.h"

namespace vandrel::tools {

// What one client may hold and ask of the matchmaking service, and the bounds of its tables, so
// that one flooding client cannot shut the others out and a flood cannot grow the service.
struct ServiceLimits {
  std::size_t roomsPerClient = 3;     // rooms one address and port may hold
  std::size_t roomsPerAddress = 16;   // rooms one address may hold over all its ports
  double requestsPerSecond = 20;      // what one address may ask, sustained
  double requestBurst = 40;           // and at once
  std::size_t maxAddresses = 4096;    // addresses whose rate is followed; the quietest go first
  std::size_t maxQueued = 1000;       // quick-match entries (one per address and port)
  std::size_t maxPendingRooms = 1000; // rooms asked for and not acknowledged yet
  std::size_t maxRecentMatches = 1000;// matches kept to answer a repeat
};

// A token bucket per address in a table of bounded size: an address that has been quiet long
// enough to have its whole burst back is dropped, and when the table is full, so is the one quiet
// longest.
class RequestRate {
 public:
  RequestRate(double perSecond, double burst, std::size_t maxAddresses);
  // Whether `address` may ask now; counts the request when it may.
  [[nodiscard]] bool Allow(net::Ipv4Address address, double now);
  [[nodiscard]] std::size_t tracked() const noexcept { return byAddress_.size(); }

 private:
  struct Bucket {
    std::uint32_t address = 0;
    double tokens = 0;
    double last = 0;
  };
  double perSecond_;
  double burst_;
  std::size_t maxAddresses_;
  std::list<Bucket> recent_;  // most recently asking first
  std::unordered_map<std::uint32_t, std::list<Bucket>::iterator> byAddress_;
};

// Repeated warnings of one kind go out at most once per interval; the next one that goes out says
// how many were held back.
class WarningThrottle {
 public:
  using Sink = std::function<void(const std::string&)>;
  explicit WarningThrottle(Sink sink, double intervalSeconds = 1.0);
  void Warn(const std::string& kind, const std::string& text, double now);

 private:
  struct Kind {
    double lastOut = 0;
    bool said = false;
    std::uint64_t heldBack = 0;
  };
  Sink sink_;
  double interval_;
  std::map<std::string, Kind> kinds_;  // a handful of fixed kinds
};

}  // namespace vandrel::tools
