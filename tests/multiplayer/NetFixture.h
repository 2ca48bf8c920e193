#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "multiplayer/ZelkP2PNet.h"
#include "platform/net/Thread.h"
#include "platform/net/UdpSocket.h"
#include "platform/services/fakes/FakeGameServices.h"
#include "platform/services/fakes/FakePopup.h"
#include "play/MainController.h"
#include "play/PlayerController.h"
#include "support/WorldFixture.h"

namespace vandrel::test {

// A UDP socket on a free loopback port whose own thread collects what arrives, for tests that play
// the service or another peer.
class LoopbackPeer {
 public:
  LoopbackPeer();
  ~LoopbackPeer();

  [[nodiscard]] net::Endpoint endpoint() const { return {net::Ipv4Address::Loopback(), port_}; }
  [[nodiscard]] std::string addressText() const { return "127.0.0.1," + std::to_string(port_); }
  void SendTo(const net::Endpoint& to, const std::string& bytes);
  // Waits (bounded, about 3 s) until at least n datagrams have come; the ones so far.
  std::vector<std::string> WaitFor(std::size_t n);
  // Waits until a datagram ending in `marker` has come, then the ones before it.
  std::vector<std::string> UntilMarker(const std::string& marker);
  [[nodiscard]] std::vector<std::string> received();
  void Clear();

 private:
  net::UdpSocket socket_;
  std::uint16_t port_ = 0;
  net::Thread thread_;
  std::mutex mutex_;
  std::vector<std::string> got_;
};

// "MainScene" with the pieces the transport works with: a MainController with twelve panels, a bare
// PlayerController in peer mode 1, ZelkP2PNet, a recording popup and game services; the fixture is
// the registered session and records what it is handed.
class NetFixture : public WorldFixture, public PeerSession {
 protected:
  NetFixture();
  ~NetFixture() override;

  [[nodiscard]] ZelkP2PNet& net() { return *ZelkP2PNet::instance.get(); }
  [[nodiscard]] PlayerController& pc() { return *PlayerController::instance.get(); }
  [[nodiscard]] MainController& mc() { return *MainController::instance.get(); }

  // Opens the transport's socket on a free port, with `service` as the service (as the connection does).
  void Open(const LoopbackPeer& service);
  [[nodiscard]] net::Endpoint netEndpoint() const;
  // Feeds a reply as if the receive thread had queued it.
  void QueueReply(const std::string& reply);
  // Waits (bounded) until the receive thread has queued `n` service replies or peer arrivals.
  bool WaitForInbox(std::size_t n);
  bool WaitForArrivals(std::size_t n);
  bool WaitForLastReply(const std::string& reply);
  // The requests' bodies (after the third "&") as the service got them.
  [[nodiscard]] static std::string Body(const std::string& request);
  [[nodiscard]] std::vector<std::string> Titles() const;

  std::shared_ptr<FakePopup> popup = std::make_shared<FakePopup>();
  std::shared_ptr<FakeGameServices> games = std::make_shared<FakeGameServices>();
  float matchPhase = 0.0f;
  std::string ownName = "Ann";
  std::string roomIdText;
  std::string roomPeerListText;
  std::string roomPeerCountText;
  std::string joinRoomIdText;
  std::vector<std::pair<std::string, int>> inbox;
  int quickMatchStarts = 0;
  int lobbyReturns = 0;
  int savedPort = 0;  // 0: a free port of the system's choosing
  std::function<void(const std::string&, int)> onApplyPlayerInfo;

  // ---- PeerSession ----
  [[nodiscard]] float MatchPhase() const override { return matchPhase; }
  void SetMatchPhase(float phase) override { matchPhase = phase; }
  [[nodiscard]] int GetSavedPort() const override { return savedPort; }
  void EnqueuePeerMessage(std::string message, int sender) override { inbox.emplace_back(std::move(message), sender); }
  [[nodiscard]] std::string OwnPlayerName() const override { return ownName; }
  void ApplyPlayerInfo(const std::string& info, int index) override {
    if (onApplyPlayerInfo) onApplyPlayerInfo(info, index);
  }
  void SendPlayerInfo(int /*target*/) override {}
  void ReturnToRoomLobby() override { ++lobbyReturns; }
  [[nodiscard]] bool ClockSynced() const override { return false; }
  void SetRoundStartTime(double /*seconds*/) override {}
  void HideLobbyPanel() override {}
  void ResetMatchCounts() override {}
  [[nodiscard]] std::string LabelText(Label label) const override { return *LabelField(const_cast<NetFixture*>(this), label); }
  void SetLabelText(Label label, const std::string& text) override { *LabelField(this, label) = text; }
  void StartQuickMatch() override { ++quickMatchStarts; }
  void OnStartRoomMatchClicked() override {}

 private:
  static std::string* LabelField(NetFixture* f, Label label) {
    switch (label) {
      case Label::RoomId: return &f->roomIdText;
      case Label::RoomPeerList: return &f->roomPeerListText;
      case Label::RoomPeerCount: return &f->roomPeerCountText;
      case Label::JoinRoomId: break;
    }
    return &f->joinRoomIdText;
  }
};

}  // namespace vandrel::test
