#pragma once

#include <memory>
#include <string>
#include <vector>

#include "PeerTestSocket.h"
#include "multiplayer/PlayerP2PNet.h"
#include "multiplayer/ZelkP2PNet.h"
#include "platform/services/fakes/FakeGameServices.h"
#include "platform/services/fakes/FakePopup.h"
#include "play/MainController.h"
#include "play/PlayerController.h"
#include "support/WorldFixture.h"

namespace vandrel::test {

// "MainScene" with the transport and the match session, the game's socket on a free loopback port,
// and stand-in peers on loopback sockets: record `self` of the table is the game itself.
class SessionFixture : public WorldFixture {
 protected:
  static constexpr const char* kSalt = "testsalt123";
  SessionFixture();
  ~SessionFixture() override;

  [[nodiscard]] ZelkP2PNet& net() { return *ZelkP2PNet::instance; }
  [[nodiscard]] PlayerP2PNet& session() { return *PlayerP2PNet::instance; }
  [[nodiscard]] PlayerController& pc() { return *PlayerController::instance; }
  [[nodiscard]] MainController& mc() { return *MainController::instance; }

  // A table of `count` records with the game at `self`; the others are stand-in peers.
  void MakeTable(int count, int self);
  // The stand-in peer at table index `index` (nullptr for the game's own record).
  [[nodiscard]] PeerTestSocket* peer(int index);
  // The message from table index `sender`, handed over as the transport does, then the frames that
  // handle it.
  void Deliver(const std::string& message, int sender);
  // The frames for the sends started now to leave, and a bounded wait until `count` have come.
  bool Flush(PeerTestSocket& to, std::size_t count);

  std::uint16_t gamePort = 0;
  std::vector<std::unique_ptr<PeerTestSocket>> peers_;
  std::vector<int> peerIndex_;
  std::shared_ptr<FakeGameServices> games;
  std::shared_ptr<FakePopup> popup;
};

}  // namespace vandrel::test
