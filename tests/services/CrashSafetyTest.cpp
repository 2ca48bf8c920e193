// A program saving its preferences and level records in a loop is killed at random moments, again
// and again; after every kill the files on disk must parse, hold the last completed save or the
// one after it, and the next start must keep the level progress.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <thread>

#include "platform/core/Files.h"
#include "platform/core/Object.h"
#include "platform/core/Preferences.h"
#include "platform/core/SaveWriter.h"
#include "platform/headless/HeadlessHost.h"
#include "services/GlobalGameHelper.h"
#include "services/GlobalHelper.h"
#include "support/WorldFixture.h"

namespace vandrel {
namespace {

namespace fs = std::filesystem;

constexpr int kKills = 1000;
constexpr int kWorlds = 4;

WorldSettings SettingsFor(const std::string& dir) {
  WorldSettings s;
  s.persistentDataPath = dir;
  return s;
}

void StartServices(HeadlessHost& host) {
  Object::Create("GlobalHelper")->AddComponent<GlobalHelper>();
  host.StepFrames(1);
}

// The child: the game's own start-up, then round after round of saves. Each round's number goes
// down the pipe once everything of it is on disk.
[[noreturn]] void SaveLoop(const std::string& dir, int reportFd) {
  Log::SetConsoleLevel(LogLevel::Error);
  HeadlessHost host(SettingsFor(dir));
  StartServices(host);
  int round = Preferences::GetInt("SaveRound", 0);
  while (true) {
    ++round;
    Preferences::SetInt("SaveRound", round);
    Preferences::SetString("Filler", std::string(static_cast<std::size_t>(round % 300), 'x'));
    Preferences::Save();
    GlobalHelper::WriteLevelRecord(0, round, round, 0, true);
    GlobalHelper::WriteLevelRecord(1 + round % (kWorlds - 1), round % 200 + 1, round, round % 7, true);
    Preferences::SetInt("COINS", round * 3);
    Preferences::Save();
    if (!SaveWriter::Flush()) ::_exit(3);
    if (::write(reportFd, &round, sizeof round) != sizeof round) ::_exit(4);
  }
}

std::string OnDisk(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string HashOf(const std::string& text) {
  return GlobalHelper::ComputeMd5Hex(GlobalGameHelper::levelHashSalt() + text);
}

TEST(CrashSafety, SavesSurviveAThousandKillsAtRandomMoments) {
  Log::SetConsoleLevel(LogLevel::Error);
  test::TempDir dir;
  const std::string prefsPath = dir.File("preferences.txt");
  const std::string levelPath = dir.File(GlobalHelper::levelDataFileName);
  std::mt19937 random(20261230);
  // From nothing up to a little past the time the child needs to start and save a few rounds.
  std::uniform_int_distribution<int> delayUs(0, 25000);
  int completed = 0;  // the last round known to be whole on disk
  int lastLevel = 0;  // world 0's level after the last start
  int killedMidWrite = 0;
  for (int kill = 0; kill < kKills; ++kill) {
    int pipeFds[2];
    ASSERT_EQ(::pipe(pipeFds), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(pipeFds[0]);
      SaveLoop(dir.path(), pipeFds[1]);
    }
    ::close(pipeFds[1]);
    std::this_thread::sleep_for(std::chrono::microseconds(delayUs(random)));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the save loop stopped by itself with " << WEXITSTATUS(status);
    int reported = 0;
    while (::read(pipeFds[0], &reported, sizeof reported) == sizeof reported) completed = reported;
    const bool roundReported = reported > 0;
    ::close(pipeFds[0]);
    for (const auto& entry : fs::directory_iterator(dir.path()))
      if (entry.path().filename().string().find(".tmp-") != std::string::npos) {
        ++killedMidWrite;
        break;
      }

    // Every file parses whole.
    const std::string prefsText = OnDisk(prefsPath);
    PreferenceStore prefs;
    {
      test::LogCapture logs;
      prefs.Parse(prefsText);
      ASSERT_TRUE(prefsText.empty() || logs.lines().empty()) << "kill " << kill << ":\n" << prefsText;
    }
    const std::string level = OnDisk(levelPath);
    ASSERT_LE(level.size(), static_cast<std::size_t>(GlobalHelper::levelSlotSize * kWorlds)) << "kill " << kill;
    const LevelRecord world0 = GlobalHelper::DecodeLevelSlot(std::string_view(level).substr(0, GlobalHelper::levelSlotSize));
    for (std::size_t at = 0; at < level.size(); at += GlobalHelper::levelSlotSize)
      ASSERT_GE(GlobalHelper::DecodeLevelSlot(std::string_view(level).substr(at, GlobalHelper::levelSlotSize)).maxLevel, 1);

    // The last completed round or the one after it, and the level file never ahead of the preferences.
    const int round = prefs.GetInt("SaveRound", 0);
    ASSERT_TRUE(round == completed || round == completed + 1) << "kill " << kill << ": " << round << " after " << completed;
    if (!level.empty()) {
      ASSERT_LE(world0.level, round) << "kill " << kill;
      ASSERT_GE(world0.level, roundReported ? completed : lastLevel) << "kill " << kill;
      const std::string hash = HashOf(level);
      ASSERT_TRUE(prefs.GetString("LevelDataHash") == hash || prefs.GetString("LevelDataHashPending") == hash)
          << "kill " << kill << ": the level file matches neither hash";
    }

    // The next start keeps every bit of it.
    {
      HeadlessHost host(SettingsFor(dir.path()));
      StartServices(host);
      if (!level.empty()) {
        ASSERT_EQ(GlobalHelper::ReadLevelRecord(0), world0) << "kill " << kill;
      }
      ASSERT_EQ(Preferences::GetInt("SaveRound", 0), round);
      ASSERT_TRUE(SaveWriter::Flush());
    }
    completed = round;
    lastLevel = level.empty() ? 0 : world0.level;
  }
  ASSERT_GE(completed, kKills / 10) << "the kills came too early to catch the saves at work";
  std::cout << "[          ] " << kKills << " kills, " << killedMidWrite << " in the middle of a write, " << completed
            << " rounds saved\n";
}

}  // namespace
}  // namespace vandrel
