#include "tools/matchmaker/MatchmakingService.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <utility>

#include "platform/crypto/Md5.h"

namespace vandrel::tools {

namespace {

bool EndpointLess(const net::Endpoint& a, const net::Endpoint& b) {
  return a.address != b.address ? a.address < b.address : a.port < b.port;
}

// A repeated registration this soon after its match was made means the answer was lost.
constexpr double kReplaySeconds = 4.0;

bool AllDigits(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

MatchmakingService::MatchmakingService(Options options)
    : options_(std::move(options)),
      random_(options_.seed != 0 ? options_.seed
                                 : static_cast<std::uint32_t>(
                                       std::chrono::steady_clock::now().time_since_epoch().count())),
      pendingRooms_(&EndpointLess),
      rate_(options_.limits.requestsPerSecond, options_.limits.requestBurst, options_.limits.maxAddresses),
      warnings_(options_.warn),
      roomsOfClient_(&EndpointLess) {
  options_.groupSize = std::max(2, options_.groupSize);
}

std::optional<std::string> MatchmakingService::VerifyRequest(std::string_view secret, std::string_view request) {
  if (request.size() < 32) return std::nullopt;
  const std::string_view nonce = request.substr(29, 3);
  if (!AllDigits(nonce)) return std::nullopt;
  const std::string payload(request.substr(32));
  const std::string salt(secret);
  const std::string first = Md5::Hex(salt + std::string(nonce) + payload);
  const std::string second = Md5::Hex(salt + first + std::string(nonce) + payload);
  if (request.substr(0, 29) != std::string_view(second).substr(0, 29)) return std::nullopt;
  return payload;
}

std::string MatchmakingService::AddressText(const net::Endpoint& e) {
  return e.address.ToString() + "," + std::to_string(e.port);
}

std::vector<MatchmakingService::Reply> MatchmakingService::Handle(const net::Endpoint& from,
                                                                  std::string_view datagram, double now) {
  if (!AllowRequest(from, now)) return {};
  // A few times a second is soon enough, and keeps a flood from sweeping the tables at every datagram.
  if (now - lastForget_ >= 0.1 || now < lastForget_) Forget(now);
  const std::optional<std::string> payload = VerifyRequest(options_.secret, datagram);
  if (!payload) return {{from, "-99"}};
  // kind & private address & private port & body; peers are given the address we see.
  std::string_view rest = *payload;
  for (int i = 0; i < 3; ++i) {
    const std::size_t amp = rest.find('&');
    if (amp == std::string_view::npos) return {{from, "-98"}};
    rest.remove_prefix(amp + 1);
  }
  const std::string_view body = rest;
  KeepRoomsOf(from, now);
  if (body == "000" || body == "001A") return QuickMatch(from, body, now);
  if (body == "100") {
    if (!MayHoldAnotherRoom(from, now)) return {{from, "103"}};
    pendingRooms_[from] = now;
    return {{from, "100"}};
  }
  if (body == "101A") {
    const auto pending = pendingRooms_.find(from);
    if (pending == pendingRooms_.end()) return {{from, "000"}};
    pendingRooms_.erase(pending);
    if (!MayHoldAnotherRoom(from, now) || !MakeRoomForOneMore(now)) return {{from, "103"}};
    const std::string id = NewRoomId();
    rooms_[id] = Room{from, now};
    CountRoom(from, true);
    return {{from, "102" + id + "," + from.address.ToString() + "," + std::to_string(from.port)}};
  }
  if (body.starts_with("110")) {
    const auto room = rooms_.find(std::string(body.substr(3)));
    if (room == rooms_.end()) return {{from, "111"}};
    room->second.lastUsed = now;
    return {{from, "110" + AddressText(room->second.owner)}, {room->second.owner, "112" + AddressText(from)}};
  }
  return {{from, "-98"}};
}

std::vector<MatchmakingService::Reply> MatchmakingService::QuickMatch(const net::Endpoint& from,
                                                                      std::string_view body, double now) {
  // A player asking again after its match was made missed the answer: tell it again.
  for (const Match& m : recent_)
    if (std::find(m.players.begin(), m.players.end(), from) != m.players.end()) {
      std::vector<Reply> again;
      for (Reply& r : MatchReplies(m))
        if (r.to == from) again.push_back(std::move(r));
      return again;
    }
  auto it = std::find_if(queue_.begin(), queue_.end(), [&](const Waiting& w) { return w.who == from; });
  if (it == queue_.end()) {
    if (!QueueHasRoom(now)) return {{from, "-98"}};
    queue_.push_back({from, body == "001A", now});
    if (body == "000") return {{from, "001"}};
    it = queue_.end() - 1;
  }
  it->lastSeen = now;
  if (body == "001A") it->acknowledged = true;
  if (!it->acknowledged) return {{from, "001"}};
  std::vector<Reply> replies = TryPair(now);
  const bool matched = std::any_of(replies.begin(), replies.end(), [&](const Reply& r) { return r.to == from; });
  if (!matched) replies.push_back({from, "002"});
  return replies;
}

std::vector<MatchmakingService::Reply> MatchmakingService::TryPair(double now) {
  std::vector<std::size_t> ready;
  for (std::size_t i = 0; i < queue_.size(); ++i)
    if (queue_[i].acknowledged) ready.push_back(i);
  if (ready.size() < static_cast<std::size_t>(options_.groupSize)) return {};
  Match match;
  match.made = now;
  match.seed = std::to_string(std::uniform_int_distribution<std::uint32_t>(100000, 999999999)(random_));
  // The one who waited longest hosts.
  for (int k = 0; k < options_.groupSize; ++k) match.players.push_back(queue_[ready[static_cast<std::size_t>(k)]].who);
  for (int k = options_.groupSize - 1; k >= 0; --k)
    queue_.erase(queue_.begin() + static_cast<std::ptrdiff_t>(ready[static_cast<std::size_t>(k)]));
  recent_.push_back(match);
  TrimRecentMatches();
  return MatchReplies(match);
}

std::vector<MatchmakingService::Reply> MatchmakingService::MatchReplies(const Match& match) const {
  std::string list;
  for (const net::Endpoint& p : match.players) list += AddressText(p) + "|";
  std::vector<Reply> replies;
  for (std::size_t i = 0; i < match.players.size(); ++i)
    replies.push_back({match.players[i], std::string(options_.mesh ? "004" : "003") + "0&" + std::to_string(i) + "&" +
                                             match.seed + "&" + list});
  return replies;
}

std::string MatchmakingService::NewRoomId() {
  if (!options_.firstRoomId.empty() && !rooms_.contains(options_.firstRoomId)) return std::exchange(options_.firstRoomId, {});
  std::uniform_int_distribution<int> head(10, 99);
  std::uniform_int_distribution<int> tail(0, 999999);
  while (true) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%d.%06d", head(random_), tail(random_));
    if (!rooms_.contains(buf)) return buf;
  }
}

void MatchmakingService::Forget(double now) {
  std::erase_if(queue_, [&](const Waiting& w) { return now - w.lastSeen > options_.forgetSeconds; });
  std::erase_if(recent_, [&](const Match& m) { return now - m.made > kReplaySeconds; });
  lastForget_ = now;
  std::erase_if(rooms_, [&](const auto& r) {
    if (now - r.second.lastUsed <= options_.roomSeconds) return false;
    CountRoom(r.second.owner, false);
    return true;
  });
  std::erase_if(pendingRooms_, [&](const auto& p) { return now - p.second > options_.forgetSeconds; });
}

}  // namespace vandrel::tools
