// The program told to stop by SIGTERM, SIGINT or SIGHUP, in a window and off screen: it ends the
// way a quit does (the saves on disk, no temporary file left) and reports the signal to its parent.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>
#include <vector>

#include "platform/core/Preferences.h"
#include "support/WorldFixture.h"

namespace vandrel::test {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

fs::path ProgramPath() {
  std::error_code ec;
  return fs::read_symlink("/proc/self/exe", ec).parent_path().parent_path() / "app" / "vandrel";
}

// Starts the program on `dataDir`, its output going to `outPath`; a window on SDL's dummy driver
// unless `offscreen`.
pid_t Start(const std::string& dataDir, const std::string& outPath, bool offscreen) {
  const pid_t child = ::fork();
  if (child != 0) return child;
  const int out = ::open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (out < 0) ::_exit(125);
  ::dup2(out, 1);
  ::dup2(out, 2);
  ::unsetenv("DISPLAY");
  ::unsetenv("WAYLAND_DISPLAY");
  ::setenv("SDL_VIDEODRIVER", "dummy", 1);
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  ::setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
  const std::string program = ProgramPath().string();
  std::vector<const char*> args{program.c_str(), "--mute", "--data-dir", dataDir.c_str()};
  if (offscreen) args.push_back("--offscreen");
  args.push_back(nullptr);
  ::execv(program.c_str(), const_cast<char* const*>(args.data()));
  ::_exit(126);
}

std::string Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(ProgramSignals, EachEndsTheRunAsAQuitDoesInAWindowAndOffScreen) {
  if (!fs::exists(ProgramPath())) GTEST_SKIP() << "the program is not built: " << ProgramPath();
  for (bool offscreen : {false, true})
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
      SCOPED_TRACE(std::string(offscreen ? "off screen, " : "in a window, ") + strsignal(signal));
      TempDir dir;
      const std::string data = dir.File("data");
      const std::string out = dir.File("out.txt");
      const pid_t child = Start(data, out, offscreen);
      ASSERT_GT(child, 0);
      // The start-up is over once the level progress file is there.
      bool started = false;
      for (int i = 0; i < 3000 && !started; ++i) {
        started = fs::exists(data + "/ZelkLevelData.txt");
        if (!started) std::this_thread::sleep_for(10ms);
      }
      EXPECT_TRUE(started) << Read(out);
      ::kill(child, signal);
      int status = 0;
      pid_t done = 0;
      for (int i = 0; i < 3000 && done == 0; ++i) {
        done = ::waitpid(child, &status, WNOHANG);
        if (done == 0) std::this_thread::sleep_for(10ms);
      }
      if (done == 0) {
        ::kill(child, SIGKILL);
        ::waitpid(child, &status, 0);
        FAIL() << "the program did not end within 30 s\n" << Read(out);
      }
      ASSERT_TRUE(WIFSIGNALED(status)) << "exit status " << WEXITSTATUS(status) << "\n" << Read(out);
      EXPECT_EQ(WTERMSIG(status), signal) << Read(out);
      EXPECT_NE(Read(out).find("quitting on signal " + std::to_string(signal)), std::string::npos) << Read(out);
      // The quit saved the preferences whole.
      test::LogCapture logs;
      PreferenceStore prefs(data + "/preferences.txt");
      prefs.Load();
      EXPECT_TRUE(fs::exists(data + "/preferences.txt"));
      EXPECT_TRUE(logs.lines().empty());
      for (const auto& entry : fs::directory_iterator(data))
        EXPECT_EQ(entry.path().filename().string().find(".tmp-"), std::string::npos) << entry.path();
    }
}

}  // namespace
}  // namespace vandrel::test
