#include "SessionFixture.h"

#include "platform/core/Object.h"
#include "platform/core/Preferences.h"
#include "platform/services/PlatformServices.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "scenes/GameScenes.h"
#include "services/GlobalHelper.h"

namespace vandrel::test {

namespace {

// These values are static and outlive a fixture, so they are reset at both ends: a test neither
// inherits the last run nor leaves its own behind.
void FreshRun() {
  PlayerController::ResetRunState();
  GlobalHelper::coinsCache() = -1;
  GlobalHelper::playTimesCache() = -1;
  GlobalHelper::gamesSinceInterstitial() = -1;
  MainController::playTimeAccumulator() = 0;
  PlayerP2PNet::matchPhase = 0;
}

}  // namespace

SessionFixture::SessionFixture() {
  FreshRun();
  games = std::make_shared<FakeGameServices>();
  popup = std::make_shared<FakePopup>();
  // The fakes go in before the scene loads, so code that runs during loading already finds them.
  world().GetModule<PlatformServices>().SetGames(games);
  world().GetModule<PlatformServices>().SetPopup(popup);
  RegisterGameScenes(world());
  world().LoadSceneNow("MainScene");
  // Each singleton is checked by itself, because session() and net() dereference their instance
  // without a test.
  if (!ZelkP2PNet::instance || !PlayerP2PNet::instance) {
    Object* holder = Object::Create("P2PNetTest");
    if (!ZelkP2PNet::instance) holder->AddComponent<ZelkP2PNet>();
    if (!PlayerP2PNet::instance) holder->AddComponent<PlayerP2PNet>();
  }
  // Until the scene carries the session's widgets, the test gives it plain ones.
  PlayerP2PNet& s = session();
  auto label = [](const char* name) {
    return Object::Create(name)->AddComponent<Text>();
  };
  auto field = [](const char* name) {
    return Object::Create(name)->AddComponent<InputField>();
  };
  if (!s.setupPanel) s.setupPanel = Object::Create("TestSetupPanel");
  if (!s.lobbyPanel) s.lobbyPanel = Object::Create("TestLobbyPanel");
  if (!s.roomPanel) s.roomPanel = Object::Create("TestRoomPanel");
  if (!s.quickMatchPanel) s.quickMatchPanel = Object::Create("TestQuickMatchPanel");
  if (!s.opponentScoreText) s.opponentScoreText = label("TestOpponentScore");
  if (!s.resultText) s.resultText = label("TestResult");
  if (!s.playerListText) s.playerListText = label("TestPlayerList");
  if (!s.roomIdText) s.roomIdText = label("TestRoomId");
  if (!s.roomPeerListText) s.roomPeerListText = label("TestRoomPeers");
  if (!s.joinRoomIdText) s.joinRoomIdText = label("TestJoinRoomId");
  if (!s.roomPeerCountText) s.roomPeerCountText = label("TestRoomPeerCount");
  if (!s.nameField) s.nameField = field("TestNameField");
  if (!s.portField) s.portField = field("TestPortField");
  Step(2);
  // Each PeerTestSocket gets the same salt; with different ones neither side would accept the
  // other's checks.
  net().sharedSalt = kSalt;
  gamePort = FreeUdpPort();
  Preferences::SetInt(PlayerP2PNet::portKey, gamePort);
  net().OpenSocketAndStartReceiver();
  net().meshMode = true;
  pc().peerMode = 1;
}

SessionFixture::~SessionFixture() {
  // Disconnect ends the receive thread before the statics are reset. The instance may already be
  // gone, hence the pointer test.
  if (ZelkP2PNet* n = ZelkP2PNet::instance.get()) n->Disconnect();
  FreshRun();
}

void SessionFixture::MakeTable(int count, int self) {
  net().ClearPeers();
  // This destroys the sockets of an earlier table, so pointers taken from peer() before a second
  // call must not be used.
  peers_.clear();
  peerIndex_.clear();
  net().selfIndex = self;
  for (int i = 0; i < count; ++i) {
    // MakeTable(3, 1) adds records 0, 1 and 2 but leaves peerIndex_ as {0, 2}: peer(2) is
    // peers_[1], and peer(1) is nullptr.
    if (i == self) {
      net().AddPeer("127.0.0.1," + std::to_string(gamePort));
      continue;
    }
    peers_.push_back(std::make_unique<PeerTestSocket>(kSalt));
    peerIndex_.push_back(i);
    net().AddPeer(peers_.back()->address());
  }
}

PeerTestSocket* SessionFixture::peer(int index) {
  for (std::size_t i = 0; i < peerIndex_.size(); ++i)
    if (peerIndex_[i] == index) return peers_[i].get();
  return nullptr;
}

void SessionFixture::Deliver(const std::string& message, int sender) {
  session().EnqueuePeerMessage(message, sender);
  Step(2);
}

bool SessionFixture::Flush(PeerTestSocket& to, std::size_t count) {
  Step(2);
  return to.WaitFor(count);
}

}  // namespace vandrel::test
