// The matchmaking-service client: connection, signed requests, replies, quick match and rooms.
#include <charconv>
#include <cstdio>
#include <string>

#include "localisation/I18N.h"
#include "multiplayer/ZelkP2PNet.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/net/HostLookup.h"
#include "platform/services/GameServices.h"
#include "platform/services/PlatformServices.h"
#include "platform/tween/ValueTweens.h"
#include "play/MainController.h"
#include "play/MainControllerText.h"
#include "play/PlayerController.h"
#include "play/PlayerControllerText.h"
#include "services/GlobalGameHelper.h"
#include "services/GlobalHelper.h"

namespace vandrel {

namespace {

// The whole text has to be a number that fits an int: "12" gives 12, while "12a", " 7" and "" give
// nothing. A minus sign passes, so "-1" gives -1 and callers must check the range themselves.
std::optional<int> ParseWhole(const std::string& text) {
  int value = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (ec != std::errc() || ptr != end || text.empty()) return std::nullopt;
  return value;
}

std::string I18NText(const std::string& key) {
  const I18N* i18n = I18N::GetInstance();
  return i18n ? i18n->GetValue(key) : key;
}

// "#" stands for a name not known yet; UpdateRoom looks for it to decide which peers to ask.
std::string OwnName() {
  const PeerSession* session = ZelkP2PNet::session();
  return session ? session->OwnPlayerName() : std::string("#");
}

std::string Label(PeerSession::Label label) {
  const PeerSession* session = ZelkP2PNet::session();
  return session ? session->LabelText(label) : std::string();
}

void SetLabel(PeerSession::Label label, const std::string& text) {
  if (PeerSession* session = ZelkP2PNet::session()) session->SetLabelText(label, text);
}

}  // namespace

Task ZelkP2PNet::ConnectToService() { return ConnectToServiceRoutine(); }

Task ZelkP2PNet::ConnectToServiceRoutine() {
  // A refusal (-99) also leaves serviceConnected true, so this line keeps a refused client from
  // connecting again.
  if (serviceConnected) co_return;
  co_await NextFrame();
  ClearPeers();
  // Tested again because another run of this routine may have connected while this one waited a
  // frame.
  if (!serviceConnected) {
    Disconnect();
    localPort = session_ ? session_->GetSavedPort() : localPort;
    localIp = net::LocalIpv4Address().ToString();
    // When the lookup fails, serviceIp keeps its earlier value and may still serve; if it is
    // empty, the check below ends in the service error.
    if (const auto resolved = net::ResolveHost(serviceHost)) {
      serviceIp = resolved->ToString();
    } else {
      Log::Warning("Could not get IP for server URL " + serviceHost);
    }
    const auto serviceAddress = net::ParseIpv4(serviceIp);
    if (localPort <= 0 || localIp.empty() || serviceIp.empty() || !serviceAddress ||
        !net::IsValidPort(servicePort)) {
      ShowServiceError();
    } else {
      serviceEndPoint = net::Endpoint{*serviceAddress, static_cast<std::uint16_t>(servicePort)};
      OpenSocketAndStartReceiver();
      if (socket) {
        serviceStatus = 1;
        serviceConnected = true;
      }
    }
  }
  // A quick match pressed before the connection was there goes on now, without a second press.
  if (quickMatchPending && serviceStatus == 1) {
    quickMatchPending = false;
    if (session_) session_->StartQuickMatch();
  }
  co_await NextFrame();
}

// Hashes salt, nonce and payload, then hashes again with the first digest put after the salt. The
// message is 29 digits of the second digest, the nonce and the plain payload; with a three-digit
// nonce the payload starts at offset 32.
std::string ZelkP2PNet::SignServiceRequest(std::string_view salt, int nonce, std::string_view payload) {
  const std::string n = std::to_string(nonce);
  const std::string salted = std::string(salt);
  const std::string first = GlobalHelper::ComputeMd5Hex(salted + n + std::string(payload));
  const std::string second = GlobalHelper::ComputeMd5Hex(salted + first + n + std::string(payload));
  return second.substr(0, 29) + n + std::string(payload);
}

void ZelkP2PNet::SendToService(const std::string& body) {
  if (!socket || !serviceEndPoint) return;
  // Within this range the nonce has three digits, which keeps the part before the payload at a
  // fixed length.
  const int nonce = Random::Range(100, 999);
  // The fields are joined by '&' with the body last, so a body holding '&' would read as extra
  // fields; IsValidRoomId refuses such ids for that reason.
  const std::string payload =
      std::to_string(matchKind) + "&" + localIp + "&" + std::to_string(localPort) + "&" + body;
  SendDatagram(*serviceEndPoint, SignServiceRequest(sharedSalt, nonce, payload));
}

// Drops back to the unconnected state, so a later ConnectToService runs in full. The socket is not
// closed here; the next connect calls Disconnect before opening a new one.
void ZelkP2PNet::ShowServiceError() {
  serviceStatus = 0;
  SetQuickMatchState(0);
  serviceConnected = false;
  matchmakingActive = false;
  GlobalHelper::ShowMessagePopup("Service is 404!", std::string("Error"), std::nullopt, 0);
}

void ZelkP2PNet::SetQuickMatchState(float state) {
  // Setting the state it already has must not touch the timer or the retry count:
  // RequestQuickMatch sets 1 again on each resend, and a reset there would keep the retry limit
  // from being reached.
  if (quickMatchState == state) return;
  quickMatchState = state;
  stateTimer = 0.0f;
  retryCount = 0;
}

// Serves both the first request and the resends from UpdateQuickMatch. It does nothing once a
// match phase is set or matchmaking has been switched off.
void ZelkP2PNet::RequestQuickMatch() {
  if (MatchPhase() != 0.0f || !matchmakingActive) return;
  meshMode = false;
  SetQuickMatchState(1);
  ClearPeers();
  peerInfoCache.clear();
  SendToService("000");
}

void ZelkP2PNet::UpdateRoom(float dt) {
  // Comes before the phase test so that a room owner, in phase 1, gets list changes shown too.
  if (peerListChanges > 0) RefreshRoomPeerList();
  // Phase 2 is set by JoinHostedRoom; from here on a guest announces itself once a second. The
  // timer is the one quick match uses.
  if (roomPhase != 2) return;
  stateTimer += dt;
  if (stateTimer < 1.0f) return;
  SendToPeers("010" + OwnInfo(OwnName()), 0);
  if (peers.size() >= 2) {
    for (int i = 0; i < static_cast<int>(peers.size()); ++i) {
      if (!P2PPeerStatus::IsPresent(peers[static_cast<std::size_t>(i)].status)) continue;
      if (peers[static_cast<std::size_t>(i)].name != "#") continue;
      RefreshPeerName(i);
      // The peer is asked for its name only if the refresh just above left it at "#", and this
      // player never asks itself.
      if (i != selfIndex && peers[static_cast<std::size_t>(i)].name == "#") SendToPeers("004", i);
    }
  }
  stateTimer = 0.0f;
}

void ZelkP2PNet::ReleaseConnection() {
  matchmakingActive = false;
  // Without this, a later connection would start a quick match for a player who has already left.
  quickMatchPending = false;
  SetQuickMatchState(0);
  // A refusal stands until the port changes; otherwise the next visit connects afresh.
  if (serviceStatus > 0) serviceStatus = 0;
  if (socket || receiveThread) Disconnect();
}

// HandleMatchFound relies on this to tell a wanted match from a late or repeated answer, so all
// four conditions must hold together.
bool ZelkP2PNet::Searching() const {
  return matchmakingActive && matchKind == 0 && quickMatchState > 0.0f && MatchPhase() == 0.0f;
}

// Resends the message that fits the current state every 2 seconds: 1 repeats the request, 2
// repeats the "001A" answer, 3 sends "000". In states 1 and 2 four resends go out, at about 2, 4,
// 6 and 8 seconds, and the next turn at about 10 shows the error, unless the silence limit strikes
// first.
void ZelkP2PNet::UpdateQuickMatch(float dt) {
  if (quickMatchState <= 0.0f || !matchmakingActive) {
    // Silence counts only during a search; time left over from an earlier one would cut the next
    // short.
    serviceSilence = 0.0f;
    return;
  }
  // A service that stopped, or never answered, must not leave the card searching for ever.
  serviceSilence += dt;
  if (serviceSilence >= kServiceGiveUpSeconds) {
    Log::Warning("zelk p2p: no reply from the service for " + std::to_string(static_cast<int>(kServiceGiveUpSeconds)) +
                 " s");
    serviceSilence = 0.0f;
    ShowServiceError();
    return;
  }
  stateTimer += dt;
  if (stateTimer < 2.0f) return;
  if (quickMatchState == 1.0f) {
    if (retryCount > 3) {
      ShowServiceError();
    } else {
      RequestQuickMatch();
      ++retryCount;
    }
  } else if (quickMatchState == 2.0f) {
    if (retryCount > 3) {
      ShowServiceError();
    } else {
      SendToService("001A");
      ++retryCount;
    }
  } else if (quickMatchState == 3.0f) {
    // Waiting for players has no retry count, since it may take long. The silence limit above
    // still ends it, and any reply, even a bare "000", sets that back to zero.
    SendToService("000");
  }
  stateTimer = 0.0f;
}

// Empties the inbox under the lock and handles the replies after releasing it, so that handlers,
// which send and show messages, do not hold up whoever fills the inbox.
void ZelkP2PNet::HandleServiceReplies() {
  std::deque<std::string> replies;
  {
    net::Lock::Guard guard(netLock);
    if (serviceInbox.empty()) return;
    replies = serviceInbox.TakeAll();
  }
  if (!replies.empty()) serviceSilence = 0.0f;
  for (const std::string& reply : replies) {
    // Handling one reply can end the session, so both are tested before each reply, not once for
    // the batch.
    if (!instance || !session_) return;
    // False comes back after "-99" or "-98"; the remaining replies of the batch are dropped, as
    // they could undo the state just set.
    if (!HandleServiceReply(reply)) return;
  }
}

// The payload is host index, own index, seed and address list, joined by '&', with the list split
// by '|'. "0&1&77&A|B" would mean two players, the first as host and this one second, with seed
// 77. Bad data ends in the service error, and the result is true either way, so later replies are
// still handled.
bool ZelkP2PNet::HandleMatchFound(const std::string& payload, bool mesh) {
  if (!Searching()) {
    // Left the search, or already in the match a repeated answer names: not pulled in, and the
    // table is left alone. The protocol has no withdrawal, so the named peers are told instead.
    Log::Info("zelk p2p: a match found while not searching is ignored");
    // True only for a player who left the search. A repeated answer during a match finds the phase
    // above 0 and sends nothing, so running opponents are not told of a withdrawal.
    if (MatchPhase() == 0.0f && !matchmakingActive) {
      const std::vector<std::string> parts = text::Split(payload, '&');
      const auto self = parts.size() >= 4 ? ParseWhole(parts[1]) : std::nullopt;
      if (self) {
        int k = 0;
        for (const std::string& piece : text::Split(parts[3], '|')) {
          if (piece.empty()) continue;
          // k moves on for the own entry and for unreadable ones too, which keeps it in step with
          // the index the service gave.
          if (k++ != *self && ParseAddressText(piece)) SendToPeersNow("-10", -2, piece);
        }
      }
    }
    return true;
  }
  SetQuickMatchState(0);
  if (mesh) meshMode = true;
  const std::vector<std::string> parts = text::Split(payload, '&');
  const auto host = parts.size() >= 4 ? ParseWhole(parts[0]) : std::nullopt;
  const auto self = parts.size() >= 4 ? ParseWhole(parts[1]) : std::nullopt;
  // The indices must name entries of the list they came with, and every entry must be an address.
  int entries = 0;
  bool listOk = parts.size() >= 4;
  if (listOk) {
    for (const std::string& piece : text::Split(parts[3], '|')) {
      // Empty pieces are not counted, so "A|B|" still has two entries.
      if (piece.empty()) continue;
      if (!ParseAddressText(piece)) listOk = false;
      ++entries;
    }
  }
  // With two entries the valid indices are 0 and 1, so an own index of 2 is refused. An empty list
  // fails as well, because no index is below 0 entries.
  if (!host || !self || !listOk || *host < 0 || *self < 0 || *host >= entries || *self >= entries ||
      entries > static_cast<int>(kMaxPeers)) {
    Log::Warning("msg from service 004 is bad");
    ShowServiceError();
    return true;
  }
  // Seed, indices and peers must be in place before StartMatch, which passes the seed to the
  // player and sends to the peers at once.
  matchSeed = parts[2];
  hostIndex = *host;
  selfIndex = *self;
  AddPeers(parts[3]);
  StartMatch();
  return true;
}

// The first three characters are the code and the rest is its payload. Shorter replies and unknown
// codes are skipped, and false tells the caller to stop the batch.
bool ZelkP2PNet::HandleServiceReply(const std::string& reply) {
  if (reply.size() < 3) return true;
  const std::string code = reply.substr(0, 3);
  const std::string payload = reply.substr(3);
  if (code == "000") return true;
  if (code == "-99") {
    ShowServiceError();
    // Must follow ShowServiceError, which sets the status to 0 and connected to false. Status -1
    // with connected true marks the refusal that ReleaseConnection leaves standing.
    serviceStatus = -1;
    serviceConnected = true;
    return false;
  }
  if (code == "-98") {
    ShowServiceError();
    return false;
  }
  if (code == "001") {
    // A repeated "001" in state 2 is not answered here; UpdateQuickMatch already resends the
    // answer on its timer.
    if (quickMatchState != 2.0f) {
      SendToService("001A");
      SetQuickMatchState(2);
    }
    return true;
  }
  if (code == "002") {
    SetQuickMatchState(3);
    return true;
  }
  if (code == "003" || code == "004") return HandleMatchFound(payload, code == "004");
  if (code == "100") {
    SendToService("101A");
    return true;
  }
  // The payload is the room id and the two halves of this player's own address, which are joined
  // again with a comma for AddPeer. The owner takes slot 0, so the list is cleared first.
  if (code == "102") {
    const std::vector<std::string> parts = text::Split(payload, ',');
    if (parts.size() < 3) return true;
    SetLabel(PeerSession::Label::RoomId, parts[0]);
    matchKind = 1;
    roomPhase = 1;
    ClearPeers();
    meshMode = true;
    selfIndex = 0;
    AddPeer(parts[1] + "," + parts[2]);
    if (!peers.empty()) peers[0].name = OwnName();
    // Makes the next UpdateRoom refresh the list shown to the owner.
    ++peerListChanges;
    return true;
  }
  if (code == "103") {
    GlobalHelper::ShowMessagePopup("Can't Create Room!", std::string("Error"), std::nullopt, 0);
    return true;
  }
  if (code == "110") {
    // A guest with no usable owner address would announce itself to nobody for ever.
    if (!ParseAddressText(payload)) {
      Log::Warning("msg from service 110 is bad");
      return true;
    }
    // Set before JoinHostedRoom, which compares it with the first peer to recognise a return to
    // the same room.
    roomHostAddress = payload;
    lastRoomId = Label(PeerSession::Label::JoinRoomId);
    JoinHostedRoom();
    return true;
  }
  if (code == "111") {
    GlobalHelper::ShowMessagePopup(I18NText("^room_404"), std::string("Error"), std::nullopt, 0);
    return true;
  }
  if (code == "112") {
    // Target -2 goes with an explicit address, here the one the service named.
    SendToPeers("000", -2, payload);
    return true;
  }
  return true;
}

void ZelkP2PNet::StartMatch() {
  // Without a session there is no round to start.
  if (!session_ || MatchPhase() > 0.0f) return;
  Log::Info("zelk p2p match start, " + std::to_string(peers.size()) + " players, self " + std::to_string(selfIndex));
  session_->HideLobbyPanel();
  matchmakingActive = false;
  meshMode = true;
  PlayerController* player = PlayerController::instance.get();
  if (player) player->roundInfo = matchSeed;
  SendToPeers("000", -1);
  // The start lies 3 seconds ahead, so the three pings (the last at 1.8) and the skin message at
  // 1.5 go out before it.
  session_->SetRoundStartTime(Time::timeAsDouble() + 3.0);
  // Tied to this component: once it is gone the timers end without calling anything.
  for (const float delay : {0.6f, 1.2f, 1.8f})
    DelayedCall(delay, [this] { PingHostOrAnnounceName(); }, TweenTarget(this)).SetUpdate(UpdateClock::Fixed);
  DelayedCall(1.5f, [this] { SendSkinId(-1); }, TweenTarget(this)).SetUpdate(UpdateClock::Fixed);
  session_->SetMatchPhase(5.0f);
  if (MainController* main = MainController::instance.get()) main->gameState = GameState::Over;
  if (player) player->StartRound();
}

// Until its clock is synced, a guest sends the host its own time: at 12.5 seconds the message is
// "00112.50000". The host, or a guest already synced, uses the same call to send its player info
// to target -1 instead.
void ZelkP2PNet::PingHostOrAnnounceName() {
  const bool synced = session_ && session_->ClockSynced();
  if (synced || hostIndex == selfIndex) {
    if (session_) session_->SendPlayerInfo(-1);
    return;
  }
  char buf[64];
  const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, Time::timeAsDouble(), std::chars_format::fixed, 5);
  if (ec != std::errc()) return;
  SendToPeers("001" + std::string(buf, end), hostIndex);
}

void ZelkP2PNet::SendSkinId(int target) {
  const PlayerController* player = PlayerController::instance.get();
  SendToPeers("100" + std::to_string(player ? player->stickSkin : 0), target);
}

bool ZelkP2PNet::LocalUserSignedIn() { return PlatformServices::Games().IsLocalUserAuthenticated(); }

std::string ZelkP2PNet::OwnInfo(const std::string& sanitizedName) {
  return (LocalUserSignedIn() ? "1," : "0,") + sanitizedName;
}

// Needs a dot that is not the first character: "12.123456" passes, "12" and ".5" do not. The
// separators are refused because they would split the fields of a message.
bool ZelkP2PNet::IsValidRoomId(std::string_view id) {
  const std::size_t dot = id.find('.');
  if (dot == std::string_view::npos || dot == 0) return false;
  if (id.size() > 32) return false;
  for (const char c : id) {
    // As a signed char, a byte above 0x7F could be negative and count as a control character; the
    // cast lets such bytes through.
    const auto u = static_cast<unsigned char>(c);
    if (c == '&' || c == '|' || c == ',' || u < 0x20 || u == 0x7F) return false;
  }
  return true;
}

void ZelkP2PNet::CreateRoom() {
  if (serviceStatus <= 0) {
    if (bindFailed) return ShowPortError(localPort);
    ShowServiceError();
    return;
  }
  matchKind = 1;
  SetLabel(PeerSession::Label::RoomId, "");
  SetLabel(PeerSession::Label::RoomPeerList, "");
  if (session_) session_->ResetMatchCounts();
  // Stays 0 until reply "102" arrives with the room id and sets 1.
  roomPhase = 0;
  isRoomOwner = true;
  peerInfoCache.clear();
  SendToService("100");
}

void ZelkP2PNet::JoinRoom() {
  if (serviceStatus <= 0) {
    if (bindFailed) return ShowPortError(localPort);
    ShowServiceError();
    return;
  }
  const std::string id = Label(PeerSession::Label::JoinRoomId);
  if (!IsValidRoomId(id)) {
    GlobalHelper::ShowMessage(I18NText("^room_id") + " \n\n 12.123456");
    return;
  }
  matchKind = 1;
  isRoomOwner = false;
  // The room is entered only on reply "110"; until then roomPhase and the peer list keep their
  // values.
  SendToService("110" + id);
}

void ZelkP2PNet::JoinHostedRoom() {
  meshMode = true;
  matchKind = 1;
  roomPhase = 2;
  isRoomOwner = false;
  stateTimer = 0.0f;
  // Back in the same room, the host keeps its entry and score, and the others stay in their slots
  // marked as left, with score 0. For another host the counts, cached info and peers start afresh.
  if (!peers.empty() && peers[0].address == roomHostAddress) {
    peers[0].status = P2PPeerStatus::Joined;
    for (std::size_t i = 1; i < peers.size(); ++i) {
      peers[i].status = P2PPeerStatus::Left;
      peers[i].score = 0;
    }
  } else {
    if (session_) session_->ResetMatchCounts();
    peerInfoCache.clear();
    ClearPeers();
    AddPeer(roomHostAddress);
  }
  // Already at the limit UpdateRoom waits for, so the guest announces itself on the next update
  // instead of a second later.
  stateTimer = 1.0f;
  if (session_) session_->ReturnToRoomLobby();
}

void ZelkP2PNet::ReopenHostedRoom() {
  if (peers.empty()) return;
  // Copied, not referenced, because ClearPeers empties the list the address comes from.
  const std::string own = peers[0].address;
  matchKind = 1;
  roomPhase = 1;
  ClearPeers();
  meshMode = true;
  selfIndex = 0;
  AddPeer(own);
  if (!peers.empty()) peers[0].name = OwnName();
  ++peerListChanges;
  if (MainController* main = MainController::instance.get()) main->EnterUiState(UiState::RoomHost);
}

void ZelkP2PNet::ShareRoomInvite() {
  const std::string id = Label(PeerSession::Label::RoomId);
  if (id.empty()) return;
  const std::string text =
      uitext::ReplaceAll(I18NText("^play_with_me"), "@", GlobalGameHelper::GetGameTitle()) + " \n\n" + id;
  GlobalHelper::ShareViaIntent(text, std::nullopt, std::nullopt, std::nullopt);
}

}  // namespace vandrel
