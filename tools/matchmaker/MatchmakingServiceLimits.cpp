// The matchmaking service's limits: what one client may hold and ask, and its tables' bounds.
#include <algorithm>

#include "tools/matchmaker/MatchmakingService.h"

namespace vandrel::tools {

bool MatchmakingService::AllowRequest(const net::Endpoint& from, double now) {
  if (rate_.Allow(from.address, now)) return true;
  // No answer: a reply to each would double a flood toward an address that may not even be its own.
  warnings_.Warn("rate", "requests from " + from.address.ToString() + " come faster than allowed; dropped", now);
  return false;
}

bool MatchmakingService::MayHoldAnotherRoom(const net::Endpoint& from, double now) {
  const ServiceLimits& limits = options_.limits;
  const auto client = roomsOfClient_.find(from);
  const std::size_t ofClient = client == roomsOfClient_.end() ? 0 : client->second;
  const auto address = roomsOfAddress_.find(from.address.Value());
  const std::size_t ofAddress = address == roomsOfAddress_.end() ? 0 : address->second;
  if (ofClient >= limits.roomsPerClient || ofAddress >= limits.roomsPerAddress) {
    warnings_.Warn("room limit", from.ToString() + " holds as many rooms as a client may; another is refused", now);
    return false;
  }
  if (!pendingRooms_.contains(from) && pendingRooms_.size() >= limits.maxPendingRooms) {
    warnings_.Warn("pending full", "too many rooms are being asked for at once; one more is refused", now);
    return false;
  }
  return true;
}

bool MatchmakingService::QueueHasRoom(double now) {
  if (queue_.size() < options_.limits.maxQueued) return true;
  warnings_.Warn("queue full", "the quick-match queue is full (" + std::to_string(queue_.size()) + "); a search is refused",
                 now);
  return false;
}

// A full table gives up the room whose owner and guests have been quiet longest, so that a flood
// from many addresses cannot shut every new room out until its rooms time out.
bool MatchmakingService::MakeRoomForOneMore(double now) {
  if (rooms_.size() < options_.maxRooms) return true;
  if (rooms_.empty()) return false;
  auto quietest = std::min_element(rooms_.begin(), rooms_.end(),
                                   [](const auto& a, const auto& b) { return a.second.lastUsed < b.second.lastUsed; });
  warnings_.Warn("rooms full", "the room table is full (" + std::to_string(rooms_.size()) +
                                   " rooms); the one quiet longest is dropped", now);
  CountRoom(quietest->second.owner, false);
  rooms_.erase(quietest);
  return rooms_.size() < options_.maxRooms;
}

void MatchmakingService::KeepRoomsOf(const net::Endpoint& owner, double now) {
  if (!roomsOfClient_.contains(owner)) return;
  for (auto& [id, room] : rooms_)
    if (room.owner == owner) room.lastUsed = now;
}

void MatchmakingService::CountRoom(const net::Endpoint& owner, bool added) {
  auto change = [added](auto& table, const auto& key) {
    if (added) {
      ++table[key];
    } else if (auto it = table.find(key); it != table.end() && --it->second == 0) {
      table.erase(it);
    }
  };
  change(roomsOfClient_, owner);
  change(roomsOfAddress_, owner.address.Value());
}

void MatchmakingService::TrimRecentMatches() {
  if (recent_.size() > options_.limits.maxRecentMatches)
    recent_.erase(recent_.begin(), recent_.begin() + static_cast<std::ptrdiff_t>(recent_.size() - options_.limits.maxRecentMatches));
}

MatchmakingService::Counts MatchmakingService::counts() const noexcept {
  return {queue_.size(), rooms_.size(), pendingRooms_.size(), recent_.size(), rate_.tracked()};
}

}  // namespace vandrel::tools
