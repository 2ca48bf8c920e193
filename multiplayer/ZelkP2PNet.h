#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "multiplayer/BoundedQueue.h"
#include "multiplayer/P2PPeer.h"
#include "multiplayer/PeerSession.h"
#include "multiplayer/WarningThrottle.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Task.h"
#include "platform/net/Endpoint.h"
#include "platform/net/Lock.h"
#include "platform/net/Thread.h"
#include "platform/net/UdpSocket.h"
#include "platform/net/WebRequest.h"

namespace vandrel {

// The play scene's multiplayer networking: one UDP socket with its receive thread, the hand-over of
// what arrives to the main thread, the checked peer datagrams, the matchmaking-service client and
// the peer table. Lives as long as "MainScene".
//
// Threads: the receive thread runs ReceiveLoop only and touches nothing but the socket, the service
// endpoint, the secret, its own buffer and the two queues (under netLock). Everything else,
// the peer table included, belongs to the main thread.
class ZelkP2PNet : public Component {
 public:
  static Ref<ZelkP2PNet> instance;
  // Seconds since 1970 (GlobalHelper.GetUnixTime), refreshed first thing in every frame update.
  static std::int64_t nowSeconds;

  // The registered match session, or none (see PeerSession).
  [[nodiscard]] static PeerSession* session() noexcept { return session_; }
  static void RegisterSession(PeerSession* s) noexcept { session_ = s; }
  static void UnregisterSession(const PeerSession* s) noexcept {
    if (session_ == s) session_ = nullptr;
  }
  // Where a development run finds the matchmaking service instead of the build's setting (host, port).
  [[nodiscard]] static std::optional<std::pair<std::string, int>>& serviceOverride();
  // PlayerP2PNet.matchPhase; 0 (idle) while no session is registered, when setting it does nothing.
  [[nodiscard]] static float MatchPhase() { return session_ ? session_->MatchPhase() : 0.0f; }
  static void SetMatchPhase(float phase) {
    if (session_) session_->SetMatchPhase(phase);
  }

  // How much the queues and the table hold at most.
  static constexpr std::size_t kQueueCapacity = 256;
  static constexpr std::size_t kMaxPeers = 16;
  static constexpr std::size_t kReceiveBufferSize = 1024;
  static constexpr std::size_t kMinPeerDatagram = 9;

  // --- fields, in their order ---
  int localPort = 12128;
  BoundedQueue<std::string> serviceInbox{kQueueCapacity};
  bool pairwiseMatch = true;
  std::string serviceHost;
  int servicePort = 40000;
  std::string sharedSalt;
  bool meshMode = false;
  int hostIndex = 0;
  int selfIndex = 0;
  std::string matchSeed;
  int matchKind = 0;       // 0 quick match, 1 private room
  int serviceStatus = 0;   // 1 usable, 0 not yet or failed, -1 refused
  int roomPhase = 0;       // 0 closed, 1 open, 2 guest joining, 10 start pressed
  std::string lastRoomId;
  std::string roomHostAddress;
  bool isRoomOwner = false;
  std::vector<net::Endpoint> peerEndPoints;
  std::vector<P2PPeer> peers;
  std::map<std::string, std::string> peerInfoCache;
  std::string serviceIp;
  std::string localIp;
  std::unique_ptr<net::UdpSocket> socket;
  net::Endpoint receiveRemote;                        // the receive thread's own
  std::optional<net::Endpoint> serviceEndPoint;
  net::Endpoint bindEndPoint;
  std::array<char, kReceiveBufferSize> receiveBuffer{};  // the receive thread's own
  std::unique_ptr<net::Thread> receiveThread;
  bool serviceConnected = false;
  bool matchmakingActive = false;
  float stateTimer = 0.0f;
  float quickMatchState = 0.0f;  // 0 idle, 1 registered, 2 queued, 3 waiting
  int retryCount = 0;
  int peerListChanges = 0;
  // A quick-match start waits for the connection: once it opens, the search begins by itself.
  bool quickMatchPending = false;
  // The last bind failed (port taken or out of range): the port, not the service, is at fault.
  bool bindFailed = false;
  // Seconds of a quick-match search without any reply from the service.
  float serviceSilence = 0.0f;

  net::Lock netLock;
  BoundedQueue<std::pair<net::Endpoint, std::string>> peerArrivals{kQueueCapacity};
  // Counted by the receive thread under netLock, taken by the main thread's hand-over: datagrams
  // that failed their check, and queued entries that a full queue dropped (the second also in total).
  long badChecks = 0;
  long queueDrops = 0;
  std::uint64_t droppedTotal = 0;

  ZelkP2PNet() = default;
  ZelkP2PNet(const ZelkP2PNet& o);
  ~ZelkP2PNet() override;

  // --- transport ---
  // Opens the socket on the saved port and starts the receive thread; a popup on failure.
  void OpenSocketAndStartReceiver();
  // The body of the receive thread.
  void ReceiveLoop();
  // Closes the socket, joins the thread; queued entries stay.
  void Disconnect();
  // Main thread, once per frame: peer messages to the session's inbox.
  void HandOverPeerArrivals();
  // The send every other part uses: deferred by one frame. target -2 address text, -1 all, else index.
  void SendToPeers(const std::string& message, int target, const std::string& address = {});
  [[nodiscard]] Task SendToPeersNextFrameRoutine(std::string message, int target, std::string address);
  void SendToPeersNow(const std::string& message, int target, const std::string& address = {});
  // A hash as the check: its last six decimal digits, zeros kept.
  [[nodiscard]] static std::string FormatCheck(std::uint32_t hash);
  // Six decimal digits: HashString(message + secret) modulo 1000000.
  [[nodiscard]] static std::string ComputePeerChecksum(std::string_view message, std::string_view salt);
  [[nodiscard]] std::string ComputePeerChecksum(std::string_view message) const {
    return ComputePeerChecksum(message, sharedSalt);
  }
  // The message of a peer datagram that passes its check, else nothing.
  [[nodiscard]] static std::optional<std::string> CheckPeerDatagram(std::string_view bytes, std::string_view salt);

  // --- matchmaking service ---
  [[nodiscard]] Task ConnectToService();
  void SendToService(const std::string& body);
  // The signed request text for a nonce (100..998) and a payload.
  [[nodiscard]] static std::string SignServiceRequest(std::string_view salt, int nonce, std::string_view payload);
  void ShowServiceError();
  void RequestQuickMatch();
  void StartMatch();
  void PingHostOrAnnounceName();
  // SkinId with the own character to a target (-1 all): the starts' broadcasts and the answer to a
  // SkinRequest alike.
  void SendSkinId(int target);
  // Whether the local user is signed in to the game services, and the info every announcement of
  // the own player carries: "1," or "0," and the sanitized name.
  [[nodiscard]] static bool LocalUserSignedIn();
  // The words of the taken-port popup, which the search card repeats while the port stays taken.
  [[nodiscard]] static std::string PortErrorText(int port);
  [[nodiscard]] static std::string OwnInfo(const std::string& sanitizedName);
  void CreateRoom();
  void JoinRoom();
  void JoinHostedRoom();
  void ReopenHostedRoom();
  void ShareRoomInvite();
  void SetQuickMatchState(float state);
  // Leaving multiplayer (the leave button, the way back to the menu): no search, no pending start,
  // and the socket released so another program may take the port.
  void ReleaseConnection();
  // A search that hears nothing from the service for this long shows the service error.
  static constexpr float kServiceGiveUpSeconds = 10.0f;
  // One service reply; false when the rest of this frame's replies are to be dropped.
  bool HandleServiceReply(const std::string& reply);
  // A typed room id the service may be asked for.
  [[nodiscard]] static bool IsValidRoomId(std::string_view id);

  // --- web ---
  // Receives the finished request, whether it succeeded or failed.
  using WebCallback = std::function<void(const net::WebRequest&)>;
  // Each runs as a task of this component that moves its request on once per frame.
  void StartWebGet(std::string url, WebCallback callback);
  // A form body unless the headers already name a Content-Type (any case).
  void StartWebPost(std::string url, std::string body, net::WebRequest::Headers headers, WebCallback callback);

  // --- peer table ---
  void AddPeer(const std::string& address);
  void AddPeers(const std::string& addressList);
  void RemovePeer(int index);
  void ClearPeers();
  [[nodiscard]] int FindPeerIndex(const net::Endpoint& endpoint) const;
  void RefreshPeerName(int index);
  [[nodiscard]] std::string GetCachedPeerInfo(const std::string& address) const;
  void SetCachedPeerInfo(const std::string& address, const std::string& info);
  void CachePeerInfoAt(int index, const std::string& info);
  void SendPeerList(int target);
  // The peer list text ("011" not included) with the entry at `marked` flagged ",1".
  [[nodiscard]] std::string BuildPeerListText(int marked) const;
  void RefreshRoomPeerList();
  // "a.b.c.d,port" to an endpoint; strict (dotted IPv4, port 1..65535), extra pieces ignored.
  [[nodiscard]] static std::optional<net::Endpoint> ParseAddressText(std::string_view text);
  [[nodiscard]] static std::string AddressText(const net::Endpoint& endpoint);

  // Update after the match session's clients of the transport, before the session itself.
  [[nodiscard]] int UpdatePriority() const override { return -100; }

 protected:
  void OnWake() override;
  void OnUpdate() override;
  void OnDestroy() override;
  void OnApplicationQuit() override;

 private:
  static inline PeerSession* session_ = nullptr;

  [[nodiscard]] Task ConnectToServiceRoutine();
  void UpdateRoom(float dt);
  void UpdateQuickMatch(float dt);
  void HandleServiceReplies();
  void SendDatagram(const net::Endpoint& to, const std::string& datagram);
  [[nodiscard]] bool HandleMatchFound(const std::string& payload, bool mesh);
  // A quick-match search runs and waits for its match.
  [[nodiscard]] bool Searching() const;
  void ShowPortError(int port);
  // Warnings a flood repeats, at most one line a second each.
  WarningThrottle tableFullWarning_{"zelk p2p: peer table full, a peer not added"};
  WarningThrottle badCheckWarning_{"zelk p2p: peer datagram with a bad check dropped"};
  WarningThrottle queueFullWarning_{"zelk p2p: receive queue full, oldest entry dropped"};

  [[nodiscard]] Task WebRequestRoutine(std::unique_ptr<net::WebRequest> request, WebCallback callback);
};

}  // namespace vandrel
