#include <gtest/gtest.h>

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
  Files::WriteLater(dir_.File("level.txt"), "L");
  // Not merged with p1: that would put the newer preferences on disk before the level file.
  Files::WriteLater(dir_.File("p.txt"), "p2");
  holdWrites = false;
  ASSERT_TRUE(SaveWriter::Flush());
  EXPECT_EQ(renamed, (std::vector<std::string>{"p.txt=p1", "level.txt=L", "p.txt=p2"}));
}

TEST_F(SaveWriterTest, AFailedWriteHoldsBackEveryWriteAfterItUntilItSucceeds) {
  const std::string blocked = dir_.File("prefs.txt");
  fs::create_directory(blocked);  // a rename over a folder fails, as a full disk would
  const std::string later = dir_.File("level.txt");
  Files::WriteLater(blocked, "hash");
  Files::WriteLater(later, "file");
  EXPECT_FALSE(SaveWriter::Flush());
  EXPECT_EQ(OnDisk(later), "<missing>");
  EXPECT_EQ(Files::ReadText(later), "file");
  fs::remove(blocked);
  ASSERT_TRUE(SaveWriter::Flush());
  EXPECT_EQ(OnDisk(blocked), "hash");
  EXPECT_EQ(OnDisk(later), "file");
}

TEST_F(SaveWriterTest, AWriteOfItsOwnWaitsForTheQueuedOneOfTheSameFile) {
  const std::string path = dir_.File("a.txt");
  Files::WriteLater(path, "queued");
  ASSERT_TRUE(Files::WriteText(path, "direct"));
  ASSERT_TRUE(SaveWriter::Flush());
  EXPECT_EQ(OnDisk(path), "direct");
}

}  // namespace
}  // namespace vandrel
