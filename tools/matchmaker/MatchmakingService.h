#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "platform/net/Endpoint.h"

namespace vandrel::tools {

// The matchmaking service's logic without its socket: one signed request in, the replies out.
// Players are known by the address the requests come from; quick-match players are paired as they
// acknowledge their place in the queue, rooms are kept until they have been idle for a long time.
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

  Options options_;
  std::mt19937 random_;
  std::deque<Waiting> queue_;
  std::vector<Match> recent_;
  std::map<std::string, Room> rooms_;
  std::map<net::Endpoint, double, bool (*)(const net::Endpoint&, const net::Endpoint&)> pendingRooms_;
};

}  // namespace vandrel::tools
