// Forged and flooding peers on loopback: what reaches the game through its real socket.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "SessionFixture.h"

namespace vandrel {
namespace {

using test::LogCapture;

using test::PeerTestSocket;
using test::SessionFixture;

class PeerSafety : public SessionFixture {
 protected:
  // Frames until the game has taken in what was sent (bounded: a second at most).
  void Settle() {
    for (int i = 0; i < 20; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
      Step(1);
    }
  }
  std::size_t QueuedArrivals() {
    net::Lock::Guard guard(net().netLock);
    return net().peerArrivals.size();
  }
  static long ResidentKiB() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * 4;
  }
};

TEST_F(PeerSafety, AnotherGuestCannotStartTheRoundOrRewriteTheTable) {
  MakeTable(3, 1);
  net().matchKind = 1;
  net().isRoomOwner = false;
  const std::vector<std::string> before{net().peers[0].address, net().peers[1].address, net().peers[2].address};
  PeerTestSocket& other = *peer(2);
  other.Send(gamePort, "200424242");
  other.Send(gamePort, "0111.2.3.4,9|" + before[2] + ",1|");
  Settle();
  EXPECT_EQ(PlayerP2PNet::matchPhase, 0);
  EXPECT_NE(pc().roundInfo, "424242");
  for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(net().peers[i].address, before[i]);
  EXPECT_EQ(net().selfIndex, 1);

  // The same seed from the owner's own socket starts the round.
  peer(0)->Send(gamePort, "200424242");
  Settle();
  EXPECT_GT(PlayerP2PNet::matchPhase, 2);
  EXPECT_EQ(pc().roundInfo, "424242");
}

TEST_F(PeerSafety, FloodOfBadChecksStaysBounded) {
  MakeTable(2, 1);
  net().matchKind = 1;
  PeerTestSocket flood(kSalt);
  const std::string bad = "999999" + std::string(990, 'x');
  LogCapture log;
  const auto started = std::chrono::steady_clock::now();
  const long rssBefore = ResidentKiB();
  std::size_t mostQueued = 0;
  std::size_t mostInbox = 0;
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
  // Past the warnings' one-second window at least, so a line with a count must have come.
  const auto atLeast = std::chrono::steady_clock::now() + std::chrono::milliseconds(1300);
  int sent = 0;
  for (int burst = 0;; ++burst) {
    const auto now = std::chrono::steady_clock::now();
    if (now >= until || (burst >= 100 && now >= atLeast)) break;
    for (int i = 0; i < 200; ++i, ++sent) {
      flood.SendRaw(gamePort, bad);                       // wrong check
      peer(0)->SendRaw(gamePort, bad.substr(0, 7));      // too short
      if (i % 4 == 0) flood.Send(gamePort, "0030,Mallory");  // checked, but from nobody in the table
      if (i % 4 == 1) peer(0)->Send(gamePort, "004");        // checked, from the owner: fills the inbox
    }
    mostQueued = std::max(mostQueued, QueuedArrivals());
    Step(1);
    mostInbox = std::max(mostInbox, session().peerInbox.size());
  }
  Settle();
  // Thousands of bad checks and dropped entries, yet a line a second each, with their counts.
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  for (const char* what : {"bad check", "queue full"}) {
    const auto lines = std::count_if(log.lines().begin(), log.lines().end(),
                                     [what](const std::string& l) { return l.find(what) != std::string::npos; });
    EXPECT_LE(lines, static_cast<long>(seconds) + 2) << what;
  }
  EXPECT_TRUE(log.Contains("bad check dropped (x"));
  EXPECT_GT(sent, 1000);
  EXPECT_LE(mostQueued, ZelkP2PNet::kQueueCapacity);
  EXPECT_LE(mostInbox, PlayerP2PNet::kInboxLimit);
  EXPECT_EQ(net().peers.size(), 2u);
  EXPECT_NE(net().peers[0].name, "Mallory");
#ifndef __SANITIZE_ADDRESS__
  // (The address sanitizer keeps freed memory back for a while, so the process size says nothing there.)
  EXPECT_LT(ResidentKiB() - rssBefore, 16 * 1024);
#else
  (void)rssBefore;
#endif

  // The game still hears its owner.
  peer(0)->Send(gamePort, "0031,Owner");
  Settle();
  EXPECT_EQ(net().peers[0].name, "Owner");
}

}  // namespace
}  // namespace vandrel
