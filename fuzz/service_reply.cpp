// Matchmaking replies from any bytes, one per line, handled by a live transport: whatever they say,
// the peer table stays bounded and in step with its endpoints, and a started match names indices
// inside it.
#include <memory>
#include <string>

#include "fuzz/FuzzInput.h"
#include "multiplayer/ZelkP2PNet.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/headless/HeadlessHost.h"

using namespace vandrel;

namespace {

float matchPhase = 0;

// The session's side as the transport sees it: a phase, a name and a typed room id.
struct FuzzSession : PeerSession {
  float MatchPhase() const override { return matchPhase; }
  void SetMatchPhase(float phase) override { matchPhase = phase; }
  int GetSavedPort() const override { return 0; }
  void EnqueuePeerMessage(std::string, int) override {}
  std::string OwnPlayerName() const override { return "Fuzz"; }
  void ApplyPlayerInfo(const std::string&, int) override {}
  void SendPlayerInfo(int) override {}
  void ReturnToRoomLobby() override {}
  bool ClockSynced() const override { return false; }
  void SetRoundStartTime(double) override {}
  void HideLobbyPanel() override {}
  void ResetMatchCounts() override {}
  std::string LabelText(Label label) const override { return label == Label::JoinRoomId ? "12.5" : ""; }
  void SetLabelText(Label, const std::string&) override {}
  void StartQuickMatch() override {}
  void OnStartRoomMatchClicked() override {}
};

ZelkP2PNet& Net() {
  static std::unique_ptr<HeadlessHost> host;
  if (!host) {
    fuzz::QuietLog();
    host = std::make_unique<HeadlessHost>();
    host->world().RegisterScene("MainScene", [] { Object::Create("P2PNet")->AddComponent<ZelkP2PNet>(); });
    host->world().LoadSceneNow("MainScene");
    static FuzzSession session;
    ZelkP2PNet::RegisterSession(&session);
  }
  host->StepFrames(1);
  return *ZelkP2PNet::instance.get();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  ZelkP2PNet& net = Net();
  net.ClearPeers();
  net.peerInfoCache.clear();
  net.matchKind = 0;
  net.roomPhase = 0;
  net.serviceStatus = 1;
  net.matchmakingActive = true;
  net.SetQuickMatchState(1);
  matchPhase = 0;

  const std::string_view text = fuzz::Text(data, size);
  std::size_t start = 0;
  while (start <= text.size()) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    const bool goOn = net.HandleServiceReply(std::string(text.substr(start, end - start)));
    fuzz::Check(net.peers.size() == net.peerEndPoints.size());
    fuzz::Check(net.peers.size() <= ZelkP2PNet::kMaxPeers);
    if (matchPhase == 5.0f) {
      fuzz::Check(net.hostIndex >= 0 && net.hostIndex < static_cast<int>(net.peers.size()));
      fuzz::Check(net.selfIndex >= 0 && net.selfIndex < static_cast<int>(net.peers.size()));
      matchPhase = 0;
    }
    if (!goOn) break;
    start = end + 1;
  }
  return 0;
}
