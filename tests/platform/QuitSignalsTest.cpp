// A quit signal while a save is still with the writer: the program ends the way a quit does, and
// the file holds the newest content with no temporary file left.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <thread>

#include "platform/core/Files.h"
#include "platform/core/Preferences.h"
#include "platform/core/QuitSignals.h"
#include "platform/core/SaveWriter.h"
#include "platform/headless/HeadlessHost.h"
#include "support/WorldFixture.h"

namespace vandrel {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

int readyFd = -1;

// In the writer thread, with the new content in the temporary file: says so once, then keeps the
// write unfinished until the signal has come.
void HoldUntilTheSignal(const std::string&) {
  if (readyFd >= 0) {
    (void)::write(readyFd, "x", 1);
    ::close(readyFd);
    readyFd = -1;
  }
  while (QuitSignals::Received() == 0) std::this_thread::sleep_for(1ms);
}

// The child: the game's world saving its preferences, one write held in the writer and a newer
// one queued behind it, and the frames going on until the world is asked to quit.
[[noreturn]] void SaveAndRunUntilQuit(const std::string& dir, int reportFd) {
  Log::SetConsoleLevel(LogLevel::Error);
  QuitSignals::Install(10);
  WorldSettings settings;
  settings.persistentDataPath = dir;
  HeadlessHost host(settings);
  Preferences::SetInt("COINS", 1);
  Preferences::Save();
  if (!SaveWriter::Flush()) ::_exit(3);
  readyFd = reportFd;
  Files::SetBeforeRenameHookForTests(&HoldUntilTheSignal);
  Preferences::SetInt("COINS", 2);
  Preferences::Save();
  Preferences::SetInt("COINS", 3);
  Preferences::Save();
  if (!host.StepUntil([&] { return host.world().quitRequested(); }, 1'000'000)) ::_exit(4);
  host.world().Quit();
  QuitSignals::EndAs(QuitSignals::Received());
}

TEST(QuitSignals, EachEndsTheProgramAsAQuitWithThePendingSaveOnDiskAndNoTemporaryFileLeft) {
  for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
    SCOPED_TRACE(strsignal(signal));
    test::TempDir dir;
    int pipeFds[2];
    ASSERT_EQ(::pipe(pipeFds), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(pipeFds[0]);
      SaveAndRunUntilQuit(dir.path(), pipeFds[1]);
    }
    ::close(pipeFds[1]);
    char ready = 0;
    const bool saving = ::read(pipeFds[0], &ready, 1) == 1;
    ::close(pipeFds[0]);
    EXPECT_TRUE(saving) << "the child never reached its save";
    ::kill(child, signal);
    int status = 0;
    pid_t done = 0;
    for (int i = 0; i < 2000 && done == 0; ++i) {
      done = ::waitpid(child, &status, WNOHANG);
      if (done == 0) std::this_thread::sleep_for(5ms);
    }
    if (done == 0) {
      ::kill(child, SIGKILL);
      ::waitpid(child, &status, 0);
      FAIL() << "the child did not end within 10 s";
    }
    ASSERT_TRUE(WIFSIGNALED(status)) << "exit status " << WEXITSTATUS(status);
    EXPECT_EQ(WTERMSIG(status), signal);
    PreferenceStore prefs(dir.File("preferences.txt"));
    prefs.Load();
    EXPECT_EQ(prefs.GetInt("COINS", -1), 3);
    for (const auto& entry : fs::directory_iterator(dir.path()))
      EXPECT_EQ(entry.path().filename().string().find(".tmp-"), std::string::npos) << entry.path();
  }
}

// Waits up to `seconds` for the child to end; its status, or nullopt (it is killed then).
std::optional<int> WaitFor(pid_t child, double seconds) {
  int status = 0;
  for (int i = 0; i < static_cast<int>(seconds * 200); ++i) {
    if (::waitpid(child, &status, WNOHANG) == child) return status;
    std::this_thread::sleep_for(5ms);
  }
  ::kill(child, SIGKILL);
  ::waitpid(child, &status, 0);
  return std::nullopt;
}

TEST(QuitSignals, AQuitThatHangsEndsAtASecondSignalOrAtTheGraceTime) {
  const struct {
    const char* name;
    bool twice;
    int endedBy;
  } cases[] = {{"a second signal", true, SIGTERM}, {"the grace time", false, SIGALRM}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    int pipeFds[2];
    ASSERT_EQ(::pipe(pipeFds), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      QuitSignals::Install(1);
      (void)::write(pipeFds[1], "x", 1);
      while (true) std::this_thread::sleep_for(10ms);  // never gets to its quit
    }
    ::close(pipeFds[1]);
    char ready = 0;
    ASSERT_EQ(::read(pipeFds[0], &ready, 1), 1);
    ::close(pipeFds[0]);
    ::kill(child, SIGTERM);
    if (c.twice) {
      std::this_thread::sleep_for(50ms);
      ::kill(child, SIGTERM);
    }
    const std::optional<int> status = WaitFor(child, 10);
    ASSERT_TRUE(status.has_value()) << "still running after 10 s";
    ASSERT_TRUE(WIFSIGNALED(*status));
    EXPECT_EQ(WTERMSIG(*status), c.endedBy);
  }
}

}  // namespace
}  // namespace vandrel
