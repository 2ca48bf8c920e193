// The peer table, the name cache and the peer list.
#include <string>

#include "multiplayer/ZelkP2PNet.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/services/PlatformServices.h"
#include "platform/services/GameServices.h"
#include "play/PlayerControllerText.h"

namespace vandrel {

namespace {


}  // namespace

std::optional<net::Endpoint> ZelkP2PNet::ParseAddressText(std::string_view text) {
  const std::vector<std::string> pieces = text::Split(text, ',');
  if (pieces.size() < 2) return std::nullopt;
  const auto address = net::ParseIpv4(pieces[0]);
  const auto port = net::ParsePort(pieces[1]);
  if (!address || !port) return std::nullopt;
  return net::Endpoint{*address, *port};
}

std::string ZelkP2PNet::AddressText(const net::Endpoint& endpoint) {
  return endpoint.address.ToString() + "," + std::to_string(endpoint.port);
}

// Adds to peers and peerEndPoints together, because one index serves both: FindPeerIndex searches
// the endpoints and its result is used on peers. Text that does not parse is ignored, and a full
// table only counts a warning. The same address twice makes two entries.
void ZelkP2PNet::AddPeer(const std::string& address) {
  const auto endpoint = ParseAddressText(address);
  if (!endpoint) return;
  if (peers.size() >= kMaxPeers) {
    tableFullWarning_.Count(Time::realtimeSinceStartup());
    return;
  }
  P2PPeer peer;
  peer.lastHeard = nowSeconds;
  peer.index = static_cast<int>(peers.size());
  peer.address = address;
  peers.push_back(std::move(peer));
  peerEndPoints.push_back(*endpoint);
  // Comes last because RefreshPeerName looks the entry up by its index.
  RefreshPeerName(static_cast<int>(peers.size()) - 1);
}

void ZelkP2PNet::AddPeers(const std::string& addressList) {
  // List texts end in "|", so an empty piece is no peer.
  for (const std::string& piece : text::Split(addressList, '|'))
    if (!piece.empty()) AddPeer(piece);
}

void ZelkP2PNet::RemovePeer(int index) {
  if (index < 0 || index >= static_cast<int>(peers.size())) return;
  // Only the owner of a room whose match is idle really erases, from both lists so they stay
  // aligned; removing entry 1 of 3 moves entry 2 down to 1. In any other case the entry is just
  // marked Left, and the other indices hold.
  if (MatchPhase() == 0.0f && matchKind == 1 && isRoomOwner) {
    peers.erase(peers.begin() + index);
    if (index < static_cast<int>(peerEndPoints.size())) peerEndPoints.erase(peerEndPoints.begin() + index);
    ++peerListChanges;
    return;
  }
  peers[static_cast<std::size_t>(index)].status = P2PPeerStatus::Left;
}

void ZelkP2PNet::ClearPeers() {
  peers.clear();
  peerEndPoints.clear();
}

// Returns the first match, or -1 for an unknown sender.
int ZelkP2PNet::FindPeerIndex(const net::Endpoint& endpoint) const {
  for (std::size_t i = 0; i < peerEndPoints.size(); ++i)
    if (peerEndPoints[i] == endpoint) return static_cast<int>(i);
  return -1;
}

void ZelkP2PNet::RefreshPeerName(int index) {
  if (index < 0 || index >= static_cast<int>(peers.size())) return;
  P2PPeer& peer = peers[static_cast<std::size_t>(index)];
  // On a room guest, entry 0 is the owner's even while the guest's own index is still 0.
  const bool ownerEntryOfGuest = index == 0 && matchKind != 0 && !isRoomOwner;
  if (index == selfIndex && !ownerEntryOfGuest) {
    peer.name = session_ ? session_->OwnPlayerName() : std::string("#");
    peer.signedIn = LocalUserSignedIn() ? 1 : 0;
    return;
  }
  const std::string info = GetCachedPeerInfo(peer.address);
  // A comma means the info has the form "1,name", which the session takes apart. Text without one
  // is used as the name itself, such as the "#" of an address not in the cache.
  if (info.find(',') != std::string::npos && session_) {
    session_->ApplyPlayerInfo(info, index);
    return;
  }
  peer.signedIn = 0;
  // Reached with a comma only when no session is there to read the info.
  peer.name = info.find(',') != std::string::npos ? std::string("#") : info;
}

std::string ZelkP2PNet::GetCachedPeerInfo(const std::string& address) const {
  const auto it = peerInfoCache.find(address);
  return it == peerInfoCache.end() ? std::string("#") : it->second;
}

void ZelkP2PNet::SetCachedPeerInfo(const std::string& address, const std::string& info) {
  peerInfoCache[address] = info;
}

void ZelkP2PNet::CachePeerInfoAt(int index, const std::string& info) {
  if (index < 0 || index >= static_cast<int>(peers.size())) return;
  SetCachedPeerInfo(peers[static_cast<std::size_t>(index)].address, info);
}

std::string ZelkP2PNet::BuildPeerListText(int marked) const {
  std::string text;
  for (std::size_t i = 0; i < peers.size(); ++i) {
    text += peers[i].address;
    if (static_cast<int>(i) == marked) text += ",1";
    text += "|";
  }
  return text;
}

// The list goes out only from the owner of an open room before the match. Anyone else, or an owner
// with an empty table, sends "000" instead.
void ZelkP2PNet::SendPeerList(int target) {
  std::string list;
  if (isRoomOwner && MatchPhase() == 0.0f && roomPhase == 1) list = BuildPeerListText(target);
  if (!list.empty()) {
    SendToPeers("011" + list, target);
    if (target >= 0) ++peerListChanges;
    return;
  }
  SendToPeers("000", target);
}

void ZelkP2PNet::RefreshRoomPeerList() {
  // Cleared because the labels written below show the table as it now stands.
  peerListChanges = 0;
  std::string names;
  std::string line;
  for (const P2PPeer& peer : peers) {
    names += peer.GetDisplayName() + "\n";
    line += (line.empty() ? "" : ", ") + peer.GetDisplayName();
  }
  Log::Info("zelk p2p room players: " + line);
  if (session_) {
    session_->SetLabelText(PeerSession::Label::RoomPeerList, names);
    session_->SetLabelText(PeerSession::Label::RoomPeerCount, std::to_string(peerEndPoints.size()));
  }
}

}  // namespace vandrel
