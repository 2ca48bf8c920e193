// The transport: socket, receive thread, hand-over to the main thread, peer datagrams and sends.
#include "multiplayer/ZelkP2PNet.h"

#include <utf8proc.h>

#include <cstdio>
#include <span>
#include <utility>

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "play/PlayerController.h"
#include "services/GlobalHelper.h"
#include "vandrel/BuildSettings.h"

namespace vandrel {

Ref<ZelkP2PNet> ZelkP2PNet::instance;
std::int64_t ZelkP2PNet::nowSeconds = 0;

namespace {

// Walks the text one code point at a time and stops at the first sequence utf8proc refuses. The
// length comes from the view, so a zero byte does not end the walk, and empty text passes.
bool IsValidUtf8(std::string_view text) {
  const auto* p = reinterpret_cast<const utf8proc_uint8_t*>(text.data());
  auto left = static_cast<utf8proc_ssize_t>(text.size());
  while (left > 0) {
    utf8proc_int32_t cp = 0;
    const utf8proc_ssize_t n = utf8proc_iterate(p, left, &cp);
    if (n <= 0 || cp < 0) return false;
    p += n;
    left -= n;
  }
  return true;
}

}  // namespace

std::optional<std::pair<std::string, int>>& ZelkP2PNet::serviceOverride() {
  static std::optional<std::pair<std::string, int>> where;
  return where;
}

// Takes over the settings only. The socket, thread, queues and peer table start out empty, so a
// copy must open its own socket.
ZelkP2PNet::ZelkP2PNet(const ZelkP2PNet& o)
    : Component(o),
      localPort(o.localPort),
      pairwiseMatch(o.pairwiseMatch),
      serviceHost(o.serviceHost),
      servicePort(o.servicePort),
      sharedSalt(o.sharedSalt) {}

// Shutdown has to come before Join: a thread waiting in Receive would otherwise never return and
// Join would hang.
ZelkP2PNet::~ZelkP2PNet() {
  // The thread must never outlive the buffer and queues it writes to.
  if (socket) socket->Shutdown();
  if (receiveThread) receiveThread->Join();
}

void ZelkP2PNet::OnWake() {
  instance = this;
  // A salt or host set before waking wins; the build settings only fill in what is empty.
  if (sharedSalt.empty()) sharedSalt = std::string(BuildSettings::peerSharedSecret);
  if (serviceHost.empty()) serviceHost = std::string(BuildSettings::serviceHost);
}

void ZelkP2PNet::OnDestroy() {
  Disconnect();
  // Another instance may have woken in the meantime, and its registration must stay.
  if (instance.get() == this) instance = nullptr;
}

void ZelkP2PNet::OnApplicationQuit() { Disconnect(); }

// A hash of 4000000042 leaves 42 and gives "000042". The fixed width lets CheckPeerDatagram cut
// the check off at byte 6; the buffer holds the six digits and the terminator.
std::string ZelkP2PNet::FormatCheck(std::uint32_t hash) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "%06u", static_cast<unsigned>(hash % 1000000u));
  return buf;
}

std::string ZelkP2PNet::ComputePeerChecksum(std::string_view message, std::string_view salt) {
  std::string text(message);
  text.append(salt);
  return FormatCheck(GlobalHelper::HashString(text));
}

// The minimum of 9 bytes is the six check digits plus a message of at least three, as in "011" or
// "000". Both ends need the same salt, or each datagram between them fails here.
std::optional<std::string> ZelkP2PNet::CheckPeerDatagram(std::string_view bytes, std::string_view salt) {
  if (bytes.size() < kMinPeerDatagram) return std::nullopt;
  if (!IsValidUtf8(bytes)) return std::nullopt;
  const std::string_view message = bytes.substr(6);
  if (bytes.substr(0, 6) != ComputePeerChecksum(message, salt)) return std::nullopt;
  return std::string(message);
}

void ZelkP2PNet::OpenSocketAndStartReceiver() {
  // A registered session's saved port takes precedence over localPort.
  const int port = session_ ? session_->GetSavedPort() : localPort;
  auto opened = std::make_unique<net::UdpSocket>();
  // Port 0 binds a free port of the system's choosing.
  const net::BindResult bound =
      port >= 0 && port <= 65535 ? opened->Bind(port) : net::BindResult{net::SocketError::InvalidPort};
  // A failed bind leaves socket null, which ReceiveLoop and the sends take as having nothing to
  // do.
  if (!bound.Ok()) {
    opened->Close();
    socket.reset();
    bindFailed = true;
    ShowPortError(port);
    return;
  }
  bindFailed = false;
  // The port is taken from the bind result, because a request for port 0 does not say which one
  // the system chose.
  bindEndPoint = {net::Ipv4Address::Any(), bound.port};
  // The socket must be in its field before the thread starts, since ReceiveLoop reads that field
  // once at its beginning.
  socket = std::move(opened);
  receiveRemote = {net::Ipv4Address::Any(), 0};
  receiveThread = std::make_unique<net::Thread>();
  if (!receiveThread->Start([this] { ReceiveLoop(); })) {
    Log::Warning("zelk p2p: no receive thread");
    // Dropped so that Disconnect does not join a thread that never ran.
    receiveThread.reset();
  }
}

std::string ZelkP2PNet::PortErrorText(int port) {
  return "Can't build service.Please try to reset your port: " + std::to_string(port);
}

void ZelkP2PNet::ShowPortError(int port) {
  GlobalHelper::ShowMessagePopup(PortErrorText(port), std::string("ERROR"), std::string(), 0);
}

void ZelkP2PNet::ReceiveLoop() {
  // The plain pointer stays good for the whole loop because Disconnect joins this thread before it
  // resets the socket.
  net::UdpSocket* s = socket.get();
  if (!s) return;
  while (true) {
    const net::ReceiveResult got = s->Receive(std::span<char>(receiveBuffer));
    if (!got.Ok()) {
      // A send to a closed port comes back as a refused receive: that is no reason to stop.
      if (net::IsTransient(got.error)) continue;
      // Any other error ends the thread, including the one that Shutdown brings about.
      return;
    }
    receiveRemote = got.sender;
    const std::string_view bytes(receiveBuffer.data(), got.size);
    // The sender alone decides the route: what comes from the service endpoint skips the peer
    // check and goes to serviceInbox.
    if (serviceEndPoint && got.sender == *serviceEndPoint) {
      if (bytes.size() < 3) continue;
      net::Lock::Guard guard(netLock);
      // Push returns true when a full queue had to drop an entry.
      if (serviceInbox.Push(std::string(bytes))) {
        ++queueDrops;
        ++droppedTotal;
      }
      continue;
    }
    // The check runs before the lock is taken, so hashing never keeps the main thread waiting.
    std::optional<std::string> message = CheckPeerDatagram(bytes, sharedSalt);
    net::Lock::Guard guard(netLock);
    if (!message) {
      // Too short for a check is noise; a wrong check is worth a (throttled) word.
      if (bytes.size() >= kMinPeerDatagram) ++badChecks;
      continue;
    }
    if (peerArrivals.Push({got.sender, std::move(*message)})) {
      ++queueDrops;
      ++droppedTotal;
    }
  }
}

// The order matters: Shutdown wakes the thread, Join waits until it has left the socket, and only
// then is the socket closed and freed. Each step tests its pointer, so a second call does no harm.
void ZelkP2PNet::Disconnect() {
  serviceConnected = false;
  if (receiveThread) {
    if (socket) socket->Shutdown();
    receiveThread->Join();
    receiveThread.reset();
  }
  if (socket) {
    socket->Close();
    socket.reset();
  }
  Log::Info("zelk p2p disconnect");
}

// Takes everything under one short lock, then works on its own copy, so the receive thread can go
// on queueing while the session handles messages.
void ZelkP2PNet::HandOverPeerArrivals() {
  std::deque<std::pair<net::Endpoint, std::string>> arrived;
  long bad = 0;
  long drops = 0;
  {
    net::Lock::Guard guard(netLock);
    // Nothing came: nothing to take (and no new queue to make).
    if (peerArrivals.empty() && badChecks == 0 && queueDrops == 0) {
      // Even with nothing new, a warning counted earlier must still reach its Flush, or the end of
      // a flood would never be logged.
      if (tableFullWarning_.pending() + badCheckWarning_.pending() + queueFullWarning_.pending() == 0) return;
    } else {
      if (!peerArrivals.empty()) arrived = peerArrivals.TakeAll();
      bad = std::exchange(badChecks, 0);
      drops = std::exchange(queueDrops, 0);
    }
  }
  const double now = Time::realtimeSinceStartup();
  // A count of zero returns at once from Count, so Flush is called as well to log what earlier
  // frames left pending.
  badCheckWarning_.Count(now, bad);
  queueFullWarning_.Count(now, drops);
  badCheckWarning_.Flush(now);
  queueFullWarning_.Flush(now);
  tableFullWarning_.Flush(now);
  for (auto& [sender, message] : arrived) {
    int index = FindPeerIndex(sender);
    if (index < 0) {
      const PlayerController* player = PlayerController::instance.get();
      // An unknown sender joins the table only at the owner of an open private room, in
      // multiplayer and before the match starts. Otherwise its message is dropped below.
      if (matchKind == 1 && player && player->peerMode > 0 && isRoomOwner && MatchPhase() == 0.0f && roomPhase == 1) {
        // AddPeer reports no result and refuses when the table is full, so growth is the sign of
        // success: from 3 entries to 4, the new index is 3.
        const std::size_t before = peers.size();
        AddPeer(AddressText(sender));
        if (peers.size() > before) index = static_cast<int>(peers.size()) - 1;
      }
    }
    if (index < 0) continue;
    peers[static_cast<std::size_t>(index)].lastHeard = nowSeconds;
    if (session_) session_->EnqueuePeerMessage(message, index);
  }
}

void ZelkP2PNet::SendToPeers(const std::string& message, int target, const std::string& address) {
  StartTask(SendToPeersNextFrameRoutine(message, target, address));
}

// The strings are taken by value because the task resumes a frame later, when the caller's own may
// be gone.
Task ZelkP2PNet::SendToPeersNextFrameRoutine(std::string message, int target, std::string address) {
  co_await NextFrame();
  SendToPeersNow(message, target, address);
}

void ZelkP2PNet::SendDatagram(const net::Endpoint& to, const std::string& datagram) {
  if (!socket) return;
  const net::SendResult sent = socket->SendTo(to, datagram);
  if (!sent.Ok())
    Log::Warning("zelk p2p send to " + to.ToString() + " failed: " + std::string(net::SocketErrorName(sent.error)));
}

void ZelkP2PNet::SendToPeersNow(const std::string& message, int target, const std::string& address) {
  if (!socket) return;
  const std::string datagram = ComputePeerChecksum(message) + message;
  // Addressed by text, so the receiver need not be in the peer table.
  if (target == -2) {
    if (address.find(',') == std::string::npos) return;
    if (const auto to = ParseAddressText(address)) SendDatagram(*to, datagram);
    return;
  }
  const int count = static_cast<int>(peerEndPoints.size());
  // Outside mesh mode the target is ignored and everything goes to the host's entry.
  if (!meshMode) {
    if (hostIndex >= 0 && hostIndex < count) SendDatagram(peerEndPoints[static_cast<std::size_t>(hostIndex)], datagram);
    return;
  }
  if (target == -1) {
    for (int i = 0; i < count; ++i) {
      if (i == selfIndex) continue;
      // A broadcast passes over peers that are no longer present, while a send to a single index
      // below does not look at the status.
      if (i < static_cast<int>(peers.size()) && !P2PPeerStatus::IsPresent(peers[static_cast<std::size_t>(i)].status))
        continue;
      SendDatagram(peerEndPoints[static_cast<std::size_t>(i)], datagram);
    }
    return;
  }
  if (target >= 0 && target < count) SendDatagram(peerEndPoints[static_cast<std::size_t>(target)], datagram);
}

void ZelkP2PNet::OnUpdate() {
  const PlayerController* player = PlayerController::instance.get();
  // A single-player frame without a socket has nothing to hand over or to step.
  if (!socket && !receiveThread && (!player || player->peerMode <= 0)) return;
  // Must come before the hand-over, which stamps lastHeard with it.
  nowSeconds = GlobalHelper::GetUnixTime();
  HandOverPeerArrivals();
  // The hand-over above also runs in other modes while a socket is open; the room, search and
  // service steps need peerMode 1.
  if (!player || player->peerMode != 1) return;
  const float dt = Time::deltaTime();
  if (matchKind == 1) UpdateRoom(dt);
  if (matchKind == 0) UpdateQuickMatch(dt);
  HandleServiceReplies();
}

}  // namespace vandrel
