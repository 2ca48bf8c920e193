// Whole games in their own processes meeting through the matchmaking service on loopback.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/net/UdpSocket.h"
#include "support/WorldFixture.h"

extern char** environ;

namespace vandrel::test {
namespace {

namespace fs = std::filesystem;

fs::path BuildDir() {
  std::error_code ec;
  return fs::read_symlink("/proc/self/exe", ec).parent_path().parent_path();
}

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// A child process whose output goes to a file; killed and reaped when it goes out of scope.
class Child {
 public:
  // `user` names the desktop's signed-in account, which the game shows as the player's name.
  Child(const std::vector<std::string>& args, const fs::path& output, const std::string& user = {}) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    std::vector<std::string> env;
    for (char** e = environ; *e != nullptr; ++e)
      if (user.empty() || std::string_view(*e).substr(0, 5) != "USER=") env.emplace_back(*e);
    if (!user.empty()) env.push_back("USER=" + user);
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    if (posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
  }
  ~Child() {
    if (pid_ > 0) {
      kill(pid_, SIGKILL);
      Wait();
    }
  }
  [[nodiscard]] bool started() const { return pid_ > 0; }
  // Exit status, or -1.
  int Wait() {
    if (pid_ <= 0) return -1;
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

 private:
  pid_t pid_ = -1;
};

class PeerProcessTest : public ::testing::Test {
 protected:
  void SetUp() override {
    program_ = BuildDir() / "app" / "vandrel";
    matchmaker_ = BuildDir() / "tools" / "matchmaker" / "vandrel_matchmaker";
    if (!fs::exists(program_) || !fs::exists(matchmaker_)) GTEST_SKIP() << "program or service not built";
    setenv("SDL_AUDIODRIVER", "dummy", 1);
  }

  // Starts the service on a free port; its port, 0 when it did not come up.
  int StartService(std::vector<std::string> extra = {}) {
    std::vector<std::string> args = {matchmaker_.string(), "--port", "0", "--max-seconds", "240"};
    args.insert(args.end(), extra.begin(), extra.end());
    service_ = std::make_unique<Child>(args, dir_.File("service.txt"));
    for (int i = 0; i < 300; ++i) {
      const std::string out = ReadAll(dir_.File("service.txt"));
      if (const auto at = out.find("listening on "); at != std::string::npos && out.find('\n', at) != std::string::npos)
        return std::stoi(out.substr(at + 13));
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return 0;
  }

  // A game with its own data folder and port that plays `script` for `frames` frames.
  std::unique_ptr<Child> StartGame(const std::string& name, int servicePort, int ownPort, const std::string& script,
                                   int frames) {
    const fs::path data = dir_.File(name);
    fs::create_directories(data);
    std::ofstream(data / "preferences.txt") << "vandrel-preferences 1\ni\tP2PPort\t" << ownPort << "\n";
    std::ofstream(dir_.File(name + ".script")) << script;
    return std::make_unique<Child>(
        std::vector<std::string>{program_.string(), "--offscreen", "--mute", "--scene", "MainScene", "--data-dir",
                                 data.string(), "--matchmaker", "127.0.0.1:" + std::to_string(servicePort),
                                 "--script", dir_.File(name + ".script"), "--frames", std::to_string(frames)},
        dir_.File(name + ".log"), name);
  }
  std::string Log(const std::string& name) { return ReadAll(dir_.File(name + ".log")); }

  // UDP ports that are free now, all different: the system's picks, let go again for the games.
  static std::vector<int> FreePorts(int n) {
    std::vector<net::UdpSocket> probes(static_cast<std::size_t>(n));
    std::vector<int> ports;
    for (net::UdpSocket& probe : probes) ports.push_back(probe.Bind(0).port);
    return ports;
  }

  TempDir dir_;
  fs::path program_;
  fs::path matchmaker_;
  std::unique_ptr<Child> service_;
};

// Screen places (fractions from the bottom left) of the buttons the scripts press, at 540x960.
constexpr const char* kToLobby =
    "1.0 tap 0.5 0.276\n"   // menu: Multiplayer
    "2.0 tap 0.5 0.324\n";  // rules page: OK
constexpr const char* kQuickMatch = "3.0 tap 0.5 0.594\n";

TEST_F(PeerProcessTest, TwoGamesFindEachOtherInAQuickMatch) {
  const int port = StartService();
  ASSERT_GT(port, 0) << ReadAll(dir_.File("service.txt"));
  const std::string script = std::string(kToLobby) + kQuickMatch;
  const std::vector<int> ports = FreePorts(2);
  auto a = StartGame("Ann", port, ports[0], script, 330);
  auto b = StartGame("Ben", port, ports[1], script, 330);
  ASSERT_TRUE(a->started() && b->started());
  EXPECT_EQ(a->Wait(), 0) << Log("Ann");
  EXPECT_EQ(b->Wait(), 0) << Log("Ben");
  // One is the host (index 0), the other its opponent.
  const std::string logs = Log("Ann") + Log("Ben");
  EXPECT_NE(logs.find("zelk p2p match start, 2 players, self 0"), std::string::npos) << logs;
  EXPECT_NE(logs.find("zelk p2p match start, 2 players, self 1"), std::string::npos) << logs;
}

TEST_F(PeerProcessTest, ARoomOwnerSeesBothGuestsByName) {
  const int port = StartService({"--first-room-id", "12.345678"});
  ASSERT_GT(port, 0);
  // Signed in as their accounts, the players are named after them.
  const std::string rooms = std::string(kToLobby) + "3.0 tap 0.5 0.461\n";  // lobby: Rooms
  const std::string owner = rooms + "3.5 tap 0.5 0.368\n";                  // Create room
  const std::string guest = rooms + "5.0 tap 0.5 0.566\n5.2 text 12.345678\n5.4 key Return\n" +
                            "5.6 tap 0.5 0.489\n";  // the room id, then Join
  const std::vector<int> ports = FreePorts(3);
  auto o = StartGame("Olga", port, ports[0], owner, 600);
  auto g1 = StartGame("Bea", port, ports[1], guest, 480);
  auto g2 = StartGame("Cy", port, ports[2], guest, 480);
  EXPECT_EQ(g1->Wait(), 0) << Log("Bea");
  EXPECT_EQ(g2->Wait(), 0) << Log("Cy");
  EXPECT_EQ(o->Wait(), 0) << Log("Olga");
  const std::string log = Log("Olga");
  // The room screen's list, in table order: the owner, then the guests as they came.
  const bool seen = log.find("zelk p2p room players: Olga, Bea, Cy") != std::string::npos ||
                    log.find("zelk p2p room players: Olga, Cy, Bea") != std::string::npos;
  EXPECT_TRUE(seen) << log;
}

}  // namespace
}  // namespace vandrel::test
