// Whole players in separate processes, matched by the development matchmaking service: two on
// loopback, and a room of four on hosts of their own (network namespaces made by the test) with
// loss and delay between them.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <sstream>
#include <thread>

#include "ChildProcess.h"
#include "multiplayer/ZelkP2PNet.h"
#include "multiplayer/PeerTestSocket.h"
#include "support/WorldFixture.h"

namespace vandrel {
namespace {

using test::ChildProcess;
using test::TempDir;

constexpr double kFrameUs = 1e6 / 60;

double ZelkP2PNetGiveUp() { return static_cast<double>(ZelkP2PNet::kServiceGiveUpSeconds); }

// One printed event: its kind and its key=value fields.
struct Event {
  std::string kind;
  std::map<std::string, std::string> at;
  [[nodiscard]] long long Int(const std::string& key) const { return std::stoll(at.at(key)); }
  [[nodiscard]] double Num(const std::string& key) const { return std::stod(at.at(key)); }
};

std::vector<Event> Events(const ChildProcess& p, const std::string& kind) {
  std::vector<Event> out;
  for (const std::string& line : p.Lines()) {
    std::istringstream in(line);
    Event e;
    in >> e.kind;
    if (e.kind != kind) continue;
    for (std::string field; in >> field;) {
      const std::size_t eq = field.find('=');
      if (eq != std::string::npos) e.at[field.substr(0, eq)] = field.substr(eq + 1);
    }
    out.push_back(std::move(e));
  }
  return out;
}

std::string ServicePort(ChildProcess& service) {
  const std::string line = service.WaitForLine("listening on ", 10);
  return line.empty() ? "" : line.substr(13);
}

// Every pose `viewer` shows for peer `peer` is one that `sender` sent, and they keep coming.
void ExpectAvatarFollows(const ChildProcess& viewer, const ChildProcess& sender, int peer, int round) {
  std::map<long long, std::pair<double, double>> sent;
  long long lastSent = 0;
  for (const Event& e : Events(sender, "SENT")) {
    if (e.Int("round") != round) continue;
    sent[e.Int("seq")] = {e.Num("x"), e.Num("z")};
    lastSent = std::max(lastSent, e.Int("seq"));
  }
  int seen = 0;
  long long lastSeen = 0;
  for (const Event& e : Events(viewer, "SEEN")) {
    if (e.Int("round") != round || e.Int("peer") != peer || e.Int("seq") <= 0) continue;
    const auto it = sent.find(e.Int("seq"));
    ASSERT_NE(it, sent.end()) << "seq " << e.Int("seq");
    EXPECT_NEAR(e.Num("x"), it->second.first, 1e-3);
    EXPECT_NEAR(e.Num("z"), it->second.second, 1e-3);
    EXPECT_GE(e.Int("seq"), lastSeen);
    lastSeen = e.Int("seq");
    ++seen;
  }
  EXPECT_GE(seen, 5) << "round " << round;
  EXPECT_GE(lastSeen, lastSent - 5) << "round " << round;
}

TEST(PeerEndToEnd, QuickMatchOnLoopbackStartsTogetherAgreesAndRematches) {
  TempDir dir;
  ChildProcess service({VANDREL_MATCHMAKER, "--port", "0", "--max-seconds", "70"}, dir.File("service.log"));
  const std::string port = ServicePort(service);
  ASSERT_FALSE(port.empty());
  auto player = [&](const std::string& name, const std::string& press) {
    std::filesystem::create_directories(dir.File(name));
    return std::make_unique<ChildProcess>(
        std::vector<std::string>{VANDREL_PEERPLAYER, "--data", dir.File(name), "--service", "127.0.0.1:" + port,
                                 "--port", std::to_string(test::FreeUdpPort()), "--mode", "quick", "--rounds", "2",
                                 "--press", press, "--name", name, "--max-seconds", "60"},
        dir.File(name + ".log"));
  };
  // Ann loses the first round, Bob the rematch.
  auto ann = player("Ann", "1.5,-1");
  auto bob = player("Bob", "-1,1.5");
  ASSERT_EQ(ann->Wait(65), 0) << ann->Report();
  ASSERT_EQ(bob->Wait(65), 0) << bob->Report();

  std::string summary;
  for (const ChildProcess* p : {ann.get(), bob.get()})
    for (const std::string& line : p->Lines())
      if (line.rfind("SENT", 0) != 0 && line.rfind("SEEN", 0) != 0) summary += line + "\n";
  SCOPED_TRACE(summary);
  const auto annBegin = Events(*ann, "BEGIN");
  const auto bobBegin = Events(*bob, "BEGIN");
  ASSERT_EQ(annBegin.size(), 2u);
  ASSERT_EQ(bobBegin.size(), 2u);
  for (std::size_t r = 0; r < 2; ++r) {
    // The synced start moments agree within a frame (the longer of the two players' frames, for a
    // slow build); each begins on its first frame past it.
    const double frame = std::max({kFrameUs, static_cast<double>(annBegin[r].Int("frame_us")),
                                   static_cast<double>(bobBegin[r].Int("frame_us"))});
    EXPECT_LE(std::llabs(annBegin[r].Int("planned_us") - bobBegin[r].Int("planned_us")), frame) << r;
    for (const Event* e : {&annBegin[r], &bobBegin[r]}) {
      EXPECT_GE(e->Int("wall_us") - e->Int("planned_us"), 0);
      EXPECT_LT(e->Int("wall_us") - e->Int("planned_us"), 100000);
    }
    EXPECT_EQ(annBegin[r].Int("synced") + bobBegin[r].Int("synced"), 1) << "only the non-host syncs";
  }
  const int annIndex = static_cast<int>(annBegin[0].Int("self"));
  const int bobIndex = static_cast<int>(bobBegin[0].Int("self"));
  for (int round : {1, 2}) {
    ExpectAvatarFollows(*ann, *bob, bobIndex, round);
    ExpectAvatarFollows(*bob, *ann, annIndex, round);
  }
  const auto annResult = Events(*ann, "RESULT");
  const auto bobResult = Events(*bob, "RESULT");
  ASSERT_EQ(annResult.size(), 2u);
  ASSERT_EQ(bobResult.size(), 2u);
  EXPECT_EQ(annResult[0].Int("won"), 0);
  EXPECT_EQ(bobResult[0].Int("won"), 1);
  EXPECT_EQ(annResult[1].Int("won"), 1);
  EXPECT_EQ(bobResult[1].Int("won"), 0);
  EXPECT_EQ(Events(*ann, "REMATCH").size(), 1u);
  EXPECT_EQ(Events(*bob, "REMATCH").size(), 1u);
}

// One headless player on loopback with its own data folder.
std::unique_ptr<ChildProcess> LoopbackPlayer(TempDir& dir, const std::string& servicePort, const std::string& name,
                                             std::vector<std::string> args) {
  std::filesystem::create_directories(dir.File(name));
  std::vector<std::string> argv{VANDREL_PEERPLAYER, "--data", dir.File(name), "--service", "127.0.0.1:" + servicePort,
                                "--name", name};
  argv.insert(argv.end(), args.begin(), args.end());
  return std::make_unique<ChildProcess>(argv, dir.File(name + ".log"));
}

bool HasLine(const ChildProcess& p, const std::string& prefix) {
  for (const std::string& line : p.Lines())
    if (line.rfind(prefix, 0) == 0) return true;
  return false;
}

// The two-window recipe: both games keep the same saved port; the second finds it taken, types
// another into the port field and plays. The one that taps steadily wins on the score margin
// against one that never taps (it would never lose a figure, so only the score can decide).
TEST(PeerEndToEnd, TheSecondWindowTakesAnotherPortAndTheSteadyTapperWins) {
  TempDir dir;
  ChildProcess service({VANDREL_MATCHMAKER, "--port", "0", "--max-seconds", "70"}, dir.File("service.log"));
  const std::string port = ServicePort(service);
  ASSERT_FALSE(port.empty());
  const std::string saved = std::to_string(test::FreeUdpPort());
  const std::string other = std::to_string(test::FreeUdpPort());
  auto ann = LoopbackPlayer(dir, port, "Ann",
                            {"--port", saved, "--mode", "quick", "--press", "0", "--game-pace", "1", "--tap-gap", "1",
                             "--max-seconds", "60"});
  ASSERT_FALSE(ann->WaitForLine("[info] zelk p2p disconnect", 10).empty());
  auto bob = LoopbackPlayer(dir, port, "Bob",
                            {"--port", saved, "--recover-port", other, "--mode", "quick", "--press", "-1",
                             "--game-pace", "1", "--max-seconds", "60"});
  ASSERT_EQ(ann->Wait(65), 0) << ann->Report();
  ASSERT_EQ(bob->Wait(65), 0) << bob->Report();
  EXPECT_TRUE(HasLine(*bob, "POPUP ERROR: Can't build service.Please try to reset your port: " + saved));
  EXPECT_TRUE(HasLine(*bob, "PORT_SET port=" + other));
  const auto annResult = Events(*ann, "RESULT");
  const auto bobResult = Events(*bob, "RESULT");
  ASSERT_EQ(annResult.size(), 1u);
  ASSERT_EQ(bobResult.size(), 1u);
  EXPECT_EQ(annResult[0].Int("won"), 1);
  EXPECT_EQ(bobResult[0].Int("won"), 0);
  EXPECT_GE(annResult[0].Int("score"), 4);
  EXPECT_EQ(bobResult[0].Int("opponent"), annResult[0].Int("score"));
}

TEST(PeerEndToEnd, APlayerKilledMidRoundLeavesTheOtherTheWinnerWithinTwentySeconds) {
  TempDir dir;
  ChildProcess service({VANDREL_MATCHMAKER, "--port", "0", "--max-seconds", "60"}, dir.File("service.log"));
  const std::string port = ServicePort(service);
  ASSERT_FALSE(port.empty());
  // Neither ever presses: only the other's going can end the round.
  auto ann = LoopbackPlayer(dir, port, "Ann",
                            {"--port", std::to_string(test::FreeUdpPort()), "--mode", "quick", "--press", "-1",
                             "--max-seconds", "50"});
  auto bob = LoopbackPlayer(dir, port, "Bob",
                            {"--port", std::to_string(test::FreeUdpPort()), "--mode", "quick", "--press", "-1",
                             "--max-seconds", "50"});
  ASSERT_FALSE(ann->WaitForLine("BEGIN", 20).empty()) << ann->Report();
  ASSERT_FALSE(bob->WaitForLine("BEGIN", 5).empty()) << bob->Report();
  std::this_thread::sleep_for(std::chrono::seconds(2));
  bob->Kill();
  const auto killed = std::chrono::steady_clock::now();
  const std::string result = ann->WaitForLine("RESULT", 20);
  ASSERT_FALSE(result.empty()) << ann->Report();
  EXPECT_LT(std::chrono::steady_clock::now() - killed, std::chrono::seconds(20));
  EXPECT_NE(result.find("won=1"), std::string::npos) << result;
}

TEST(PeerEndToEnd, APlayerWhoPressedLeaveIsNeverPulledIntoAMatch) {
  TempDir dir;
  ChildProcess service({VANDREL_MATCHMAKER, "--port", "0", "--max-seconds", "40"}, dir.File("service.log"));
  const std::string port = ServicePort(service);
  ASSERT_FALSE(port.empty());
  // Ann searches, leaves after a second and stays on the multiplayer menu; the service still has
  // her place in its queue when Bob comes.
  auto ann = LoopbackPlayer(dir, port, "Ann",
                            {"--port", std::to_string(test::FreeUdpPort()), "--mode", "quick", "--leave-after", "1",
                             "--idle", "16", "--max-seconds", "30"});
  ASSERT_FALSE(ann->WaitForLine("LEFT", 10).empty()) << ann->Report();
  auto bob = LoopbackPlayer(dir, port, "Bob",
                            {"--port", std::to_string(test::FreeUdpPort()), "--mode", "quick", "--press", "-1",
                             "--max-seconds", "14"});
  EXPECT_EQ(ann->Wait(30), 0) << ann->Report();
  bob->Wait(20);
  EXPECT_FALSE(HasLine(*ann, "BEGIN")) << ann->Report();
  EXPECT_FALSE(HasLine(*bob, "BEGIN")) << bob->Report();
}

TEST(PeerEndToEnd, TheServiceStoppedMidSearchGivesTheServiceError) {
  TempDir dir;
  auto service = std::make_unique<ChildProcess>(
      std::vector<std::string>{VANDREL_MATCHMAKER, "--port", "0", "--max-seconds", "30"}, dir.File("service.log"));
  const std::string port = ServicePort(*service);
  ASSERT_FALSE(port.empty());
  auto ann = LoopbackPlayer(dir, port, "Ann",
                            {"--port", std::to_string(test::FreeUdpPort()), "--mode", "quick", "--max-seconds", "25"});
  std::this_thread::sleep_for(std::chrono::seconds(4));  // registered and waiting
  ASSERT_FALSE(HasLine(*ann, "POPUP")) << ann->Report();
  service->Kill();
  const std::string popup = ann->WaitForLine("POPUP", ZelkP2PNetGiveUp() + 4);
  EXPECT_EQ(popup, "POPUP Error: Service is 404!") << ann->Report();
}

// A small network of test hosts made and removed by the test (needs root, iproute2, nftables, vde2).
class NetLab {
 public:
  NetLab(int hosts, const std::string& dir, int serviceLoss = 0) : hosts_(hosts), dir_(dir) {
    prefix_ = "vr" + std::to_string(getpid() % 100000);
    if (geteuid() != 0) {
      why_ = "needs root to make network namespaces";
      return;
    }
    for (const char* tool : {"ip", "nft", "vde_switch", "wirefilter"}) {
      if (std::system(("command -v " + std::string(tool) + " >/dev/null 2>&1").c_str()) != 0) {
        why_ = std::string("needs ") + tool + " (scripts/setup installs it)";
        return;
      }
    }
    const std::string probe = prefix_ + "probe";
    if (std::system(("ip netns add " + probe + " >/dev/null 2>&1 && ip netns del " + probe).c_str()) != 0) {
      why_ = "cannot make network namespaces here";
      return;
    }
    const std::string up = std::string("sh ") + VANDREL_NETLAB + " up " + prefix_ + " " + std::to_string(hosts) +
                           " 25 10 10 " + dir_ + " " + std::to_string(serviceLoss) + " >" + dir_ + "/netlab.log 2>&1";
    if (std::system(up.c_str()) != 0) why_ = "netlab failed: see " + dir_ + "/netlab.log";
  }
  ~NetLab() {
    if (geteuid() == 0)
      (void)std::system((std::string("sh ") + VANDREL_NETLAB + " down " + prefix_ + " " + std::to_string(hosts_) +
                         " " + dir_ + " >/dev/null 2>&1")
                            .c_str());
  }
  [[nodiscard]] const std::string& why() const noexcept { return why_; }
  [[nodiscard]] std::string host(int i) const { return prefix_ + "h" + std::to_string(i); }
  [[nodiscard]] std::string network() const { return prefix_ + "n"; }

 private:
  int hosts_;
  std::string dir_;
  std::string prefix_;
  std::string why_;
};

// A room of four on the lab's hosts: its service, the owner (player 1) and three guests, player i
// pressing as press[i - 1] says, round by round.
struct LossyRoom {
  std::unique_ptr<ChildProcess> service;
  std::vector<std::unique_ptr<ChildProcess>> players;
};

void StartLossyRoom(NetLab& lab, TempDir& dir, const std::vector<std::string>& press, int maxSeconds, LossyRoom& room) {
  room.service = std::make_unique<ChildProcess>(
      std::vector<std::string>{"ip", "netns", "exec", lab.network(), VANDREL_MATCHMAKER, "--port", "0", "--max-seconds",
                               std::to_string(maxSeconds + 10)},
      dir.File("service.log"));
  const std::string port = ServicePort(*room.service);
  ASSERT_FALSE(port.empty()) << room.service->Report();
  auto player = [&](int i, const std::vector<std::string>& mode) {
    const std::string name = "P" + std::to_string(i);
    std::filesystem::create_directories(dir.File(name));
    std::vector<std::string> argv{"ip",      "netns",     "exec",      lab.host(i),     VANDREL_PEERPLAYER,
                                  "--data",  dir.File(name), "--service", "10.231.0.254:" + port,
                                  "--port",  "23001",     "--rounds",  "3",             "--press",
                                  press[static_cast<std::size_t>(i - 1)], "--name", name, "--max-seconds",
                                  std::to_string(maxSeconds)};
    argv.insert(argv.end(), mode.begin(), mode.end());
    return std::make_unique<ChildProcess>(argv, dir.File(name + ".log"));
  };
  room.players.push_back(player(1, {"--mode", "host", "--players", "4"}));
  const std::string id = room.players[0]->WaitForLine("ROOM ", 30);
  ASSERT_FALSE(id.empty()) << room.players[0]->Report();
  for (int i = 2; i <= 4; ++i) room.players.push_back(player(i, {"--mode", "guest", "--room", id.substr(5)}));
}

// What a failure shows: every player's begins, views and results.
std::string RoomSummary(const std::vector<std::unique_ptr<ChildProcess>>& players) {
  std::string summary;
  for (const auto& p : players)
    for (const std::string& line : p->Lines())
      if (line.rfind("VIEW", 0) == 0 || line.rfind("RESULT", 0) == 0 || line.rfind("BEGIN", 0) == 0) summary += line + "\n";
  return summary;
}

// Who won a round as a player's view has it: the record marked won, or itself when it won; the
// view's statuses go to `statuses`.
int NamedWinner(const Event& v, std::vector<int>& statuses) {
  int named = v.Int("won") == 1 ? static_cast<int>(v.Int("self")) : -1;
  statuses.clear();
  std::istringstream in(v.at.at("statuses"));
  for (std::string st; std::getline(in, st, ',');) statuses.push_back(std::stoi(st));
  for (std::size_t k = 0; k < statuses.size(); ++k)
    if (statuses[k] == 2) named = static_cast<int>(k);
  return named;
}

TEST(PeerEndToEnd, RoomOfFourOnLossyHostsAgreesOnEveryRound) {
  TempDir dir;
  NetLab lab(4, dir.path());
  if (!lab.why().empty()) GTEST_SKIP() << lab.why();

  // Round r is won by player r (the one that never presses); the others press from staggered seconds.
  LossyRoom room;
  ASSERT_NO_FATAL_FAILURE(StartLossyRoom(lab, dir, {"-1,1,2", "1,-1,1", "2,2,-1", "1.5,1.5,1.5"}, 140, room));
  const auto& players = room.players;
  for (auto& p : players) ASSERT_EQ(p->Wait(150), 0) << p->Report();

  SCOPED_TRACE(RoomSummary(players));
  std::vector<int> statuses;
  for (int round = 1; round <= 3; ++round) {
    int winnerIndex = -1;
    for (int i = 1; i <= 4; ++i) {
      const auto views = Events(*players[static_cast<std::size_t>(i - 1)], "VIEW");
      ASSERT_GE(views.size(), static_cast<std::size_t>(round)) << i;
      const Event& v = views[static_cast<std::size_t>(round - 1)];
      EXPECT_EQ(v.Int("won"), i == round ? 1 : 0) << "player " << i << " round " << round;
      const int named = NamedWinner(v, statuses);
      if (winnerIndex < 0) winnerIndex = named;
      EXPECT_EQ(named, winnerIndex) << "player " << i << " round " << round;
    }
  }
  // The counters agree with the rounds: each winner counts its round, a player out of figures none.
  for (int i = 1; i <= 4; ++i) {
    const auto results = Events(*players[static_cast<std::size_t>(i - 1)], "RESULT");
    ASSERT_EQ(results.size(), 3u);
    const int wins = i <= 3 ? 1 : 0;
    EXPECT_EQ(results.back().Int("wins"), wins) << i;
    EXPECT_EQ(results.back().Int("played"), wins) << i;
  }
}

// The same room on lossy hosts: the fourth player's link is cut for five seconds in the first
// round (the match goes on, nobody counts it as gone), then it is killed in the second (that round
// ends without it) and the third round is played by the three left.
TEST(PeerEndToEnd, ARoomOnLossyHostsRidesOutALinkCutAndGoesOnWithoutAKilledPlayer) {
  TempDir dir;
  NetLab lab(4, dir.path());
  if (!lab.why().empty()) GTEST_SKIP() << lab.why();

  // Round r is won by player r, who never presses; the fourth presses only after its cut.
  LossyRoom room;
  ASSERT_NO_FATAL_FAILURE(StartLossyRoom(lab, dir, {"-1,1,1", "1,-1,1.5", "1.5,1.5,-1", "9,9,9"}, 190, room));
  const auto& players = room.players;
  ChildProcess& fourth = *players[3];

  ASSERT_FALSE(fourth.WaitForLine("BEGIN round=1", 60).empty()) << fourth.Report();
  std::this_thread::sleep_for(std::chrono::seconds(1));
  const std::string h4 = lab.host(4);
  ASSERT_EQ(std::system(("printf 'table inet cut {\\n chain i { type filter hook input priority -10; policy drop; }\\n"
                         " chain o { type filter hook output priority -10; policy drop; }\\n}\\n' | ip netns exec " +
                         h4 + " nft -f -")
                            .c_str()),
            0);
  std::this_thread::sleep_for(std::chrono::seconds(5));
  ASSERT_EQ(std::system(("ip netns exec " + h4 + " nft delete table inet cut").c_str()), 0);

  ASSERT_FALSE(fourth.WaitForLine("BEGIN round=2", 90).empty()) << fourth.Report();
  std::this_thread::sleep_for(std::chrono::seconds(1));
  fourth.Kill();
  for (int i = 1; i <= 3; ++i) ASSERT_EQ(players[static_cast<std::size_t>(i - 1)]->Wait(190), 0) << players[static_cast<std::size_t>(i - 1)]->Report();

  SCOPED_TRACE(RoomSummary(players));
  const int fourthIndex = static_cast<int>(Events(fourth, "BEGIN").front().Int("self"));
  std::vector<int> statuses;
  for (int round = 1; round <= 3; ++round) {
    int winnerIndex = -1;
    for (int i = 1; i <= 3; ++i) {
      const auto views = Events(*players[static_cast<std::size_t>(i - 1)], "VIEW");
      ASSERT_GE(views.size(), static_cast<std::size_t>(round)) << i;
      const Event& v = views[static_cast<std::size_t>(round - 1)];
      EXPECT_EQ(v.Int("won"), i == round ? 1 : 0) << "player " << i << " round " << round;
      const int named = NamedWinner(v, statuses);
      if (winnerIndex < 0) winnerIndex = named;
      EXPECT_EQ(named, winnerIndex) << "player " << i << " round " << round;
      // Through the cut the fourth player stays in the room; the third round has three players.
      if (round == 1 && i == 1) {
        ASSERT_LT(static_cast<std::size_t>(fourthIndex), statuses.size());
        EXPECT_NE(statuses[static_cast<std::size_t>(fourthIndex)], -10);
      }
    }
  }
  for (int i = 1; i <= 3; ++i) EXPECT_EQ(Events(*players[static_cast<std::size_t>(i - 1)], "BEGIN").size(), 3u) << i;
  EXPECT_EQ(Events(*players[0], "BEGIN")[2].Int("peers"), 3);  // the owner's table: the three left
}

// Quick matches on lossy hosts, a tenth of the peer and of the service datagrams lost: a lost match
// answer, request or clock reply makes no player begin apart from the other.
TEST(PeerEndToEnd, QuickMatchesOnLossyHostsBeginTogether) {
  TempDir dir;
  NetLab lab(2, dir.path(), 10);
  if (!lab.why().empty()) GTEST_SKIP() << lab.why();
  ChildProcess service({"ip", "netns", "exec", lab.network(), VANDREL_MATCHMAKER, "--port", "0", "--max-seconds", "150"},
                       dir.File("service.log"));
  const std::string port = ServicePort(service);
  ASSERT_FALSE(port.empty()) << service.Report();
  constexpr int kMatches = 8;
  for (int m = 0; m < kMatches; ++m) {
    std::vector<std::unique_ptr<ChildProcess>> pair;
    for (int i = 1; i <= 2; ++i) {
      const std::string name = "M" + std::to_string(m) + "P" + std::to_string(i);
      std::filesystem::create_directories(dir.File(name));
      pair.push_back(std::make_unique<ChildProcess>(
          std::vector<std::string>{"ip", "netns", "exec", lab.host(i), VANDREL_PEERPLAYER, "--data", dir.File(name),
                                   "--service", "10.231.0.254:" + port, "--port", "23001", "--mode", "quick",
                                   "--press", i == 1 ? "1" : "-1", "--name", name, "--max-seconds", "40"},
          dir.File(name + ".log")));
    }
    for (auto& p : pair) ASSERT_EQ(p->Wait(45), 0) << "match " << m << "\n" << p->Report();
    const auto a = Events(*pair[0], "BEGIN");
    const auto b = Events(*pair[1], "BEGIN");
    ASSERT_EQ(a.size(), 1u) << m;
    ASSERT_EQ(b.size(), 1u) << m;
    // A frame, and the lab's jitter on the clock answer that the later one set its start by.
    const double frame = std::max({kFrameUs, static_cast<double>(a[0].Int("frame_us")),
                                   static_cast<double>(b[0].Int("frame_us"))});
    EXPECT_LE(std::llabs(a[0].Int("planned_us") - b[0].Int("planned_us")), frame + 10000) << "match " << m;
    EXPECT_LE(std::llabs(a[0].Int("wall_us") - b[0].Int("wall_us")), frame + 10000 + 2 * frame) << "match " << m;
  }
}

}  // namespace
}  // namespace vandrel
