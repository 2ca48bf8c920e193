#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "platform/net/Endpoint.h"
#include "tools/matchmaker/ServiceLimits.h"

namespace vandrel::tools {

// The matchmaking service's logic without its socket: one signed request in, the replies out.
// Players are known by the address the requests come from; quick-match players are paired as they
// acknowledge their place in the queue, rooms are kept until they have been idle for a long time.
// Shared fairly: a client (address and port) holds a few rooms and one quick-match entry, an address
// is answered a bounded number of times a second, and every table has a bound (ServiceLimits); a
// room is idle when neither its owner asks anything nor a guest joins it.
class MatchmakingService {
 public:
  struct Options {
    std::string secret;
    int groupSize = 2;             // players per quick match
    bool mesh = false;             // answer matches with the mesh variant
    double forgetSeconds = 10.0;   // a queued player who stops asking is forgotten
    double roomSeconds = 1800.0;   // an untouched room is dropped
    std::size_t maxRooms = 1000;
    std::uint32_t seed = 0;        // 0: from the clock
    std::string firstRoomId;       // the id of the first room, so a test can type it ahead
    ServiceLimits limits;
    std::function<void(const std::string&)> warn;  // where warnings go (at most one a second per kind)
  };
  // The sizes of the service's tables.
  struct Counts {
    std::size_t queued = 0;
    std::size_t rooms = 0;
    std::size_t pendingRooms = 0;
    std::size_t recentMatches = 0;
    std::size_t trackedAddresses = 0;
  };
  struct Reply {
    net::Endpoint to;
    std::string text;
  };

  explicit MatchmakingService(Options options);

  // Handles one datagram from `from` at time `now` (seconds); returns what to send.
  [[nodiscard]] std::vector<Reply> Handle(const net::Endpoint& from, std::string_view datagram, double now);
  // Drops players and rooms that have gone quiet.
  void Forget(double now);

  // The request's payload when its signature is right.
  [[nodiscard]] static std::optional<std::string> VerifyRequest(std::string_view secret, std::string_view request);

  [[nodiscard]] std::size_t queued() const noexcept { return queue_.size(); }
  [[nodiscard]] std::size_t rooms() const noexcept { return rooms_.size(); }
  [[nodiscard]] Counts counts() const noexcept;

 private:
  struct Waiting {
    net::Endpoint who;
    bool acknowledged = false;
    double lastSeen = 0;
  };
  struct Match {
    std::vector<net::Endpoint> players;
    std::string seed;
    double made = 0;
  };
  struct Room {
    net::Endpoint owner;
    double lastUsed = 0;
  };

  std::vector<Reply> QuickMatch(const net::Endpoint& from, std::string_view body, double now);
  std::vector<Reply> TryPair(double now);
  std::vector<Reply> MatchReplies(const Match& match) const;
  [[nodiscard]] std::string NewRoomId();
  [[nodiscard]] static std::string AddressText(const net::Endpoint& e);
  // The limits (MatchmakingServiceLimits.cpp): whether `from` may ask now, whether it may have one
  // more room, whether one more quick-match entry fits, and the owner's asking keeping its rooms.
  [[nodiscard]] bool AllowRequest(const net::Endpoint& from, double now);
  [[nodiscard]] bool MayHoldAnotherRoom(const net::Endpoint& from, double now);
  [[nodiscard]] bool QueueHasRoom(double now);
  [[nodiscard]] bool MakeRoomForOneMore(double now);
  void KeepRoomsOf(const net::Endpoint& owner, double now);
  void TrimRecentMatches();
  void CountRoom(const net::Endpoint& owner, bool added);

  Options options_;
  std::mt19937 random_;
  std::deque<Waiting> queue_;
  std::vector<Match> recent_;
  std::map<std::string, Room> rooms_;
  std::map<net::Endpoint, double, bool (*)(const net::Endpoint&, const net::Endpoint&)> pendingRooms_;
  RequestRate rate_;
  WarningThrottle warnings_;
  std::map<net::Endpoint, std::size_t, bool (*)(const net::Endpoint&, const net::Endpoint&)> roomsOfClient_;
  std::map<std::uint32_t, std::size_t> roomsOfAddress_;
  double lastForget_ = 0;
};

}  // namespace vandrel::tools
