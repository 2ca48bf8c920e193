// Stored files that cannot be read, leftovers of cut-short saves, and the leaderboard file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/core/Files.h"
#include "platform/core/Preferences.h"
#include "platform/core/SaveWriter.h"
#include "platform/core/World.h"
#include "platform/desktop/DesktopGameServices.h"
#include "platform/services/PlatformServices.h"
#include "support/Unprivileged.h"
#include "support/WorldFixture.h"

namespace vandrel {
namespace {

namespace fs = std::filesystem;

// Reads past Files, whose ReadText can answer with content still queued for the writer. A file
// that cannot be opened gives an empty string here.
std::string OnDisk(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces the whole content; the stream closes on return, so the next read sees the text.
void Put(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
}

TEST(FilesRead, TellsAMissingFileFromOneThatCannotBeRead) {
  test::TempDir dir;
  EXPECT_EQ(Files::ReadFile(dir.File("none")).status, Files::Read::Status::Missing);
  // The explicit length keeps the zero byte and the y after it; without it the string would end at
  // x.
  Put(dir.File("a"), std::string("x\0y", 3));
  Files::Read ok = Files::ReadFile(dir.File("a"));
  EXPECT_TRUE(ok.ok());
  EXPECT_EQ(ok.text, std::string("x\0y", 3));
  fs::create_directory(dir.File("folder"));
  test::LogCapture logs;
  Files::Read folder = Files::ReadFile(dir.File("folder"));
  EXPECT_TRUE(folder.failed());
  EXPECT_FALSE(Files::ReadText(dir.File("folder")).has_value());
  EXPECT_TRUE(logs.Contains("cannot read"));
  Put(dir.File("shut"), "secret");
  // The lambda turns the expected failure into 0, so a successful read shows up as 1.
  EXPECT_EQ(test::RunAsUserWhoCannotRead(dir.File("shut"), [&] { return Files::ReadFile(dir.File("shut")).failed() ? 0 : 1; }), 0);
}

TEST(FilesLeftovers, TheStartRemovesTheTemporaryFilesOfCutShortSavesOnly) {
  test::TempDir dir;
  // The first two names end in .tmp- and exactly six letters or digits, and must go. The others
  // lack the suffix, have three or seven characters after it, or go on with an extension.
  for (const char* name : {"preferences.txt.tmp-a1B2c3", "ZelkLevelData.txt.tmp-XXXXXX", "preferences.txt",
                           "notes.tmp-abc", "picture.tmp-abcdefg", "keep.tmp-123456.png"})
    Put(dir.File(name), "x");
  // The name fits the pattern, but a folder must be left alone.
  fs::create_directory(dir.File("folder.tmp-qwerty"));
  {
    WorldSettings settings;
    settings.persistentDataPath = dir.path();
    // Constructing the world does the clean-up; the block ends its life before the checks.
    World world(settings);
  }
  EXPECT_FALSE(fs::exists(dir.File("preferences.txt.tmp-a1B2c3")));
  EXPECT_FALSE(fs::exists(dir.File("ZelkLevelData.txt.tmp-XXXXXX")));
  for (const char* kept : {"preferences.txt", "notes.tmp-abc", "picture.tmp-abcdefg", "keep.tmp-123456.png",
                           "folder.tmp-qwerty"})
    EXPECT_TRUE(fs::exists(dir.File(kept))) << kept;
}

// Puts a preferences file with 40 coins in place, which each test then makes unreadable in its own
// way.
class UnreadablePreferences : public ::testing::Test {
 protected:
  UnreadablePreferences() { Put(path_, "vandrel-preferences 1\ni\tCOINS\t40\n"); }
  // Starts the game's store on the file, reads a value, saves; the result tells what happened.
  [[nodiscard]] int StartAndSave() const {
    WorldSettings settings;
    settings.persistentDataPath = dir_.path();
    World world(settings);
    Preferences::SetInt("playTimes", 3);
    const bool saved = Preferences::Save();
    world.Quit();
    // Each bit marks something that must not happen: 1 if the stored coins were read, 2 if the
    // save claimed success, 4 if the failed read went unnoticed. A store that read and saved
    // normally would give 7; the tests expect 0.
    return (Preferences::GetInt("COINS", -1) == -1 ? 0 : 1) | (saved ? 2 : 0) | (Preferences::ReadFailed() ? 0 : 4);
  }
  // Must stay declared before path_, whose initializer calls File on it.
  test::TempDir dir_;
  std::string path_ = dir_.File("preferences.txt");
};

TEST_F(UnreadablePreferences, AFolderInItsPlaceGivesDefaultsAndIsLeftAlone) {
  fs::remove(path_);
  fs::create_directory(path_);
  // A file inside shows that the folder was neither emptied nor replaced by a new one.
  Put(path_ + "/inside", "x");
  test::LogCapture logs;
  EXPECT_EQ(StartAndSave(), 0);
  EXPECT_TRUE(logs.Contains("cannot be read"));
  EXPECT_TRUE(fs::is_directory(path_));
  EXPECT_EQ(OnDisk(path_ + "/inside"), "x");
}

TEST_F(UnreadablePreferences, AUserWhoCannotReadItPlaysWithDefaultsAndTheFileStaysAsItWas) {
  EXPECT_EQ(test::RunAsUserWhoCannotRead(path_, [this] { return StartAndSave(); }), 0);
  EXPECT_EQ(OnDisk(path_), "vandrel-preferences 1\ni\tCOINS\t40\n");
}

// Runs the desktop game services on the fixture's own folder; the base class is built first, so
// settings() and world() are ready for the constructor.
class Leaderboards : public test::WorldFixture {
 protected:
  Leaderboards() : games_(std::make_shared<DesktopGameServices>(settings().persistentDataPath, "Tester")) {
    world().GetModule<PlatformServices>().SetGames(games_);
    games_->AuthenticateLocalUser({});
  }
  // Reports a score; the result is what the services told the caller.
  std::optional<bool> Report(std::int64_t score, const std::string& board) {
    std::optional<bool> told;
    games_->ReportScore(score, board, [&](bool ok) { told = ok; });
    Step();
    return told;
  }
  std::shared_ptr<DesktopGameServices> games_;
};

TEST_F(Leaderboards, LinesAreReadWithAnyLineEnding) {
  // Mixes both line endings; a carriage return left on a line would spoil its number.
  Put(games_->filePath(), "k4.l.1\t120\r\nk4.l.2\t7\nk4.l.3\t9\r\n");
  EXPECT_EQ(games_->StoredScores(), (std::map<std::string, std::int64_t>{{"k4.l.1", 120}, {"k4.l.2", 7}, {"k4.l.3", 9}}));
  EXPECT_EQ(Report(50, "k4.l.2"), true);
  ASSERT_TRUE(SaveWriter::Flush());
  // The report rewrites the whole file with plain newlines and changes only the second score, from
  // 7 to 50. The Flush before it is needed because the write goes through the writer.
  EXPECT_EQ(OnDisk(games_->filePath()), "k4.l.1\t120\nk4.l.2\t50\nk4.l.3\t9\n");
}

TEST_F(Leaderboards, AFileThatCannotBeReadIsNotRewrittenAndTheReportFails) {
  Put(games_->filePath(), "k4.l.1\t120\n");
  const int status = test::RunAsUserWhoCannotRead(games_->filePath(), [this] {
    const auto told = Report(500, "k4.l.1");
    // An empty optional does not equal false, so a missing answer fails too. Flushing here brings
    // any write queued by mistake to the disk before the file is compared.
    return told == false && SaveWriter::Flush() ? 0 : 1;
  });
  EXPECT_EQ(status, 0);
  EXPECT_EQ(OnDisk(games_->filePath()), "k4.l.1\t120\n");
}

}  // namespace
}  // namespace vandrel
