#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/core/Files.h"
#include "platform/core/SaveWriter.h"
#include "support/WorldFixture.h"

namespace vandrel {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

std::string OnDisk(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return "<missing>";
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The writer thread's view, recorded by the hook just before each rename.
std::atomic<bool> holdWrites{false};
std::atomic<int> writesHeld{0};
std::mutex seenMutex;
std::vector<std::string> renamed;  // "file=content" in the order the renames came
void RecordAndMaybeHold(const std::string& temp) {
  if (holdWrites.load()) ++writesHeld;
  while (holdWrites.load()) std::this_thread::sleep_for(1ms);
  const std::string file = fs::path(temp).filename().string();
  std::lock_guard lock(seenMutex);
  renamed.push_back(file.substr(0, file.find(".tmp-")) + "=" + OnDisk(temp));
}

class SaveWriterTest : public ::testing::Test {
 protected:
  SaveWriterTest() {
    renamed.clear();
    writesHeld = 0;
    Files::SetBeforeRenameHookForTests(&RecordAndMaybeHold);
  }
  ~SaveWriterTest() override {
    holdWrites = false;
    (void)SaveWriter::Flush();
    Files::SetBeforeRenameHookForTests(nullptr);
  }
  test::TempDir dir_;
};

TEST_F(SaveWriterTest, AHandOverReturnsWhileTheDiskIsBusyAndTheNewestSnapshotWins) {
  const std::string path = dir_.File("a.txt");
  holdWrites = true;
  Files::WriteLater(path, "one");
  while (writesHeld.load() == 0) std::this_thread::sleep_for(1ms);
  // The writer is held inside the first write; these return at once and the last one replaces the
  // one waiting behind it.
  Files::WriteLater(path, "two");
  Files::WriteLater(path, "three");
  EXPECT_EQ(OnDisk(path), "<missing>");
  EXPECT_EQ(Files::ReadText(path), "three");
  EXPECT_TRUE(Files::Exists(path));
  const auto before = SaveWriter::WrittenCount();
  holdWrites = false;
  ASSERT_TRUE(SaveWriter::Flush());
  EXPECT_EQ(OnDisk(path), "three");
  EXPECT_EQ(SaveWriter::WrittenCount() - before, 2u);
  EXPECT_EQ(renamed, (std::vector<std::string>{"a.txt=one", "a.txt=three"}));
  EXPECT_FALSE(SaveWriter::HasPending(path));
}

TEST_F(SaveWriterTest, FilesReachTheDiskInTheOrderTheyWereHandedOver) {
  holdWrites = true;
  Files::WriteLater(dir_.File("p.txt"), "p1");
  Files::WriteLater(dir_.File("level.txt"), "L", {dir_.File("p.txt")});
  // Not merged with p1: that would put the newer preferences on disk before the level file.
  Files::WriteLater(dir_.File("p.txt"), "p2");
  holdWrites = false;
  ASSERT_TRUE(SaveWriter::Flush());
  EXPECT_EQ(renamed, (std::vector<std::string>{"p.txt=p1", "level.txt=L", "p.txt=p2"}));
}

int LinesWith(const test::LogCapture& logs, const std::string& part) {
  return static_cast<int>(std::count_if(logs.lines().begin(), logs.lines().end(),
                                        [&](const std::string& line) { return line.find(part) != std::string::npos; }));
}

// The level file lands after the preferences holding its pending hash, and the hash after the file.
TEST_F(SaveWriterTest, AFileThatCannotBeWrittenHoldsBackOnlyTheWritesThatMustFollowIt) {
  const std::string prefs = dir_.File("preferences.txt");
  const std::string level = dir_.File("ZelkLevelData.txt");
  const std::string board = dir_.File("Leaderboards.txt");
  fs::create_directory(level);  // a rename over a folder fails, as a full disk or a changed permission would
  test::LogCapture logs;
  const auto failedBefore = SaveWriter::FailedCount();
  Files::WriteLater(prefs, "pending");
  Files::WriteLater(level, "L", {prefs});
  Files::WriteLater(prefs, "hash", {level});
  Files::WriteLater(board, "b");
  Files::WriteLater(prefs, "hash+coins");  // a later snapshot of the same file cannot pass the hash
  EXPECT_FALSE(SaveWriter::Flush());
  EXPECT_EQ(OnDisk(prefs), "pending");
  EXPECT_EQ(OnDisk(board), "b");
  EXPECT_EQ(Files::ReadText(prefs), "hash+coins");
  EXPECT_EQ(Files::ReadText(level), "L");
  // Tried again after a pause, a bounded number of times; the next Flush gives it one more try.
  const auto failedFirst = SaveWriter::FailedCount() - failedBefore;
  EXPECT_GE(failedFirst, 2u);
  EXPECT_LE(failedFirst, 5u);
  EXPECT_FALSE(SaveWriter::Flush());
  EXPECT_EQ(SaveWriter::FailedCount() - failedBefore, failedFirst + 1);
  // The next save of the file tries it again without a Flush.
  Files::WriteLater(level, "L2", {prefs});
  for (int i = 0; i < 2000 && SaveWriter::FailedCount() - failedBefore == failedFirst + 1; ++i)
    std::this_thread::sleep_for(1ms);
  EXPECT_GT(SaveWriter::FailedCount() - failedBefore, failedFirst + 1);
  EXPECT_EQ(LinesWith(logs, "cannot write " + level), 1);
  EXPECT_EQ(OnDisk(prefs), "pending");

  fs::remove(level);
  renamed.clear();
  ASSERT_TRUE(SaveWriter::Flush());
  // L2 follows the preferences, so it is not merged into L, which the preferences follow.
  EXPECT_EQ(renamed, (std::vector<std::string>{"ZelkLevelData.txt=L", "preferences.txt=hash+coins",
                                               "ZelkLevelData.txt=L2"}));
  EXPECT_EQ(OnDisk(level), "L2");
  EXPECT_EQ(OnDisk(prefs), "hash+coins");
  EXPECT_TRUE(logs.Contains("saved " + level + " again"));
}

TEST_F(SaveWriterTest, WithoutAFailureEveryWriteLandsInTheOrderHandedOverWhateverItMustFollow) {
  holdWrites = true;
  Files::WriteLater(dir_.File("a.txt"), "a1");
  while (writesHeld.load() == 0) std::this_thread::sleep_for(1ms);
  Files::WriteLater(dir_.File("b.txt"), "b1");
  Files::WriteLater(dir_.File("c.txt"), "c1", {dir_.File("b.txt")});
  // Not merged with b1: it must land after c1, which must follow b1.
  Files::WriteLater(dir_.File("b.txt"), "b2", {dir_.File("c.txt")});
  Files::WriteLater(dir_.File("a.txt"), "a2");
  holdWrites = false;
  ASSERT_TRUE(SaveWriter::Flush());
  EXPECT_EQ(renamed, (std::vector<std::string>{"a.txt=a1", "b.txt=b1", "c.txt=c1", "b.txt=b2", "a.txt=a2"}));
}

TEST_F(SaveWriterTest, AWriteOfItsOwnWaitsForTheQueuedOneOfTheSameFile) {
  const std::string path = dir_.File("a.txt");
  Files::WriteLater(path, "queued");
  ASSERT_TRUE(Files::WriteText(path, "direct"));
  ASSERT_TRUE(SaveWriter::Flush());
  EXPECT_EQ(OnDisk(path), "direct");
}

// Hands `content` over and waits until the writer has written it, without a Flush.
void WriteAndWait(const std::string& path, const std::string& content) {
  const auto before = SaveWriter::WrittenCount();
  Files::WriteLater(path, content);
  for (int i = 0; i < 5000 && SaveWriter::WrittenCount() == before; ++i) std::this_thread::sleep_for(1ms);
}

// Saves a millisecond apart, as a headless round lifting its record makes them: a write per
// pause of the writer, not one per save, and the last one on disk.
TEST_F(SaveWriterTest, ABurstOfSavesOfOneFileLandsAsAFewWrites) {
  const std::string path = dir_.File("p.txt");
  WriteAndWait(path, "first");
  const auto before = SaveWriter::WrittenCount();
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < 60; ++i) {
    Files::WriteLater(path, "burst " + std::to_string(i));
    std::this_thread::sleep_for(1ms);
  }
  const auto elapsed = std::chrono::steady_clock::now() - start;
  ASSERT_TRUE(SaveWriter::Flush());
  EXPECT_EQ(OnDisk(path), "burst 59");
  const auto pauses = static_cast<std::uint64_t>(elapsed / 20ms);
  EXPECT_LE(SaveWriter::WrittenCount() - before, pauses + 2);
  EXPECT_GE(SaveWriter::WrittenCount() - before, 1u);
}

std::vector<std::string> TemporaryFilesIn(const std::string& dir) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir))
    if (entry.path().filename().string().find(".tmp-") != std::string::npos) names.push_back(entry.path().filename());
  return names;
}

// Between Flushes a file's old content is kept under a temporary name and the next write fills it:
// it must land whole (a shorter content cut to its length) and the spare must be gone at the Flush.
TEST_F(SaveWriterTest, WritesBetweenFlushesReuseOneTemporaryFileAndLeaveNoneAfterTheFlush) {
  const std::string path = dir_.File("p.txt");
  const std::vector<std::string> contents = {"a first content, longer than the others", "second", "3", "fourth one"};
  for (const auto& content : contents) {
    WriteAndWait(path, content);
    EXPECT_EQ(OnDisk(path), content);
  }
  ASSERT_EQ(renamed.size(), contents.size());
  for (std::size_t i = 0; i < contents.size(); ++i) EXPECT_EQ(renamed[i], "p.txt=" + contents[i]);
  ASSERT_EQ(TemporaryFilesIn(dir_.path()).size(), 1u);
  ASSERT_TRUE(SaveWriter::Flush());
  EXPECT_TRUE(TemporaryFilesIn(dir_.path()).empty());
  EXPECT_EQ(OnDisk(path), "fourth one");
  // After the Flush the next write starts afresh.
  WriteAndWait(path, "fifth");
  ASSERT_TRUE(SaveWriter::Flush());
  EXPECT_EQ(OnDisk(path), "fifth");
  EXPECT_TRUE(TemporaryFilesIn(dir_.path()).empty());
}

// A file with a second name is never written over in place, and a spare removed behind the
// writer's back (a new world's clean-up) costs nothing but a fresh temporary file.
TEST_F(SaveWriterTest, AFileWithASecondNameOrAVanishedSpareIsReplacedAsAWhole) {
  const std::string path = dir_.File("p.txt");
  const std::string link = dir_.File("copy.txt");
  {
    std::ofstream(path) << "shared";
  }
  fs::create_hard_link(path, link);
  for (const char* content : {"one", "two", "three"}) WriteAndWait(path, content);
  EXPECT_EQ(OnDisk(link), "shared");
  EXPECT_EQ(OnDisk(path), "three");
  (void)Files::RemoveLeftoverTemporaries(dir_.path());
  WriteAndWait(path, "four");
  WriteAndWait(path, "five");
  EXPECT_EQ(OnDisk(path), "five");
  EXPECT_EQ(OnDisk(link), "shared");
  ASSERT_TRUE(SaveWriter::Flush());
  EXPECT_TRUE(TemporaryFilesIn(dir_.path()).empty());
}

}  // namespace
}  // namespace vandrel
