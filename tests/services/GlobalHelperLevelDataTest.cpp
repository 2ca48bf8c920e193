#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "platform/core/Files.h"
#include "platform/core/Object.h"
#include "platform/core/Preferences.h"
#include "platform/core/SaveWriter.h"
#include "services/GlobalGameHelper.h"
#include "services/GlobalHelper.h"
#include "support/WorldFixture.h"

namespace vandrel {
namespace {

using namespace std::string_literals;

class LevelFile : public test::WorldFixture {
 protected:
  LevelFile() { (void)Files::CreateDirectories(settings().persistentDataPath); }

  [[nodiscard]] std::string path() const { return settings_.persistentDataPath + "/ZelkLevelData.txt"; }
  [[nodiscard]] std::string Content() const { return Files::ReadText(path()).value_or("<missing>"); }
  void SetContent(const std::string& bytes) { ASSERT_TRUE(Files::WriteText(path(), bytes)); }
  [[nodiscard]] static std::string HashOf(const std::string& text) {
    return GlobalHelper::ComputeMd5Hex(GlobalGameHelper::levelHashSalt() + text);
  }
  void StartServices() {
    Object::Create("GlobalHelper")->AddComponent<GlobalHelper>();
    Step();
  }
};

TEST_F(LevelFile, PathIsInThePersistentDataFolder) { EXPECT_EQ(GlobalHelper::levelDataPath(), path()); }

TEST_F(LevelFile, RecordIntoWorldTwoOfAnEmptyFileGivesOneHundredSevenBytes) {
  SetContent("");
  GlobalHelper::WriteLevelRecord(2, 3, 15, 0, true);
  EXPECT_EQ(Content(), std::string(100, '\0') + "3,15,0,");
  for (int world : {0, 1, 5}) EXPECT_EQ(GlobalHelper::ReadLevelRecord(world), (LevelRecord{1, 1, 0})) << world;
  EXPECT_EQ(GlobalHelper::ReadLevelRecord(2), (LevelRecord{3, 15, 0}));
  EXPECT_EQ(GlobalHelper::CountLevelSlots(), 3);
}

TEST_F(LevelFile, ShorterRewriteKeepsTheOldTailAndReadsTheNewRecord) {
  GlobalHelper::WriteLevelRecord(0, 12, 15, 3, true);
  GlobalHelper::WriteLevelRecord(1, 7, 7, 1, true);
  GlobalHelper::WriteLevelRecord(0, 3, 15, 0, true);
  EXPECT_EQ(Content(), "3,15,0,," + std::string(42, '\0') + "7,7,1,");
  EXPECT_EQ(GlobalHelper::ReadLevelRecord(0), (LevelRecord{3, 15, 0}));
  EXPECT_EQ(GlobalHelper::ReadLevelRecord(1), (LevelRecord{7, 7, 1}));
}

TEST_F(LevelFile, CompletedAndNegativeRecordsRoundTrip) {
  GlobalHelper::WriteLevelRecord(4, 201, 201, 0, true);
  GlobalHelper::WriteLevelRecord(5, -3, 2147483647, -2147483647 - 1, true);
  EXPECT_EQ(GlobalHelper::ReadLevelRecord(4), (LevelRecord{201, 201, 0}));
  EXPECT_EQ(GlobalHelper::ReadLevelRecord(5), (LevelRecord{-3, 2147483647, -2147483647 - 1}));
  EXPECT_EQ(Content().substr(250), "-3,2147483647,-2147483648,");
}

TEST_F(LevelFile, WriteWithRehashStoresTheSaltedHashAndSaves) {
  GlobalHelper::WriteLevelRecord(0, 2, 2, 0, true);
  const std::string expected = HashOf("2,2,0,");
  EXPECT_EQ(Preferences::GetString("LevelDataHash"), expected);
  EXPECT_EQ(expected.size(), 32u);
  Restart();
  EXPECT_EQ(Preferences::GetString("LevelDataHash"), expected);
  EXPECT_TRUE(GlobalHelper::VerifyLevelData(false));
}

TEST_F(LevelFile, WriteWithoutRehashLeavesTheHash) {
  GlobalHelper::WriteLevelRecord(0, 2, 2, 0, true);
  const std::string before = Preferences::GetString("LevelDataHash");
  GlobalHelper::WriteLevelRecord(0, 3, 3, 0, false);
  EXPECT_EQ(Preferences::GetString("LevelDataHash"), before);
  EXPECT_FALSE(GlobalHelper::VerifyLevelData(false));
}

TEST_F(LevelFile, SlotsThatAreShortOrNotDecimalReadAsTheDefault) {
  const LevelRecord fallback{1, 1, 0};
  const struct {
    std::string slot;
    LevelRecord expected;
  } cases[] = {
      {"4,9,2,", {4, 9, 2}},
      {"+4,9,2,junk", {4, 9, 2}},
      {"-4,9,+0,", {-4, 9, 0}},
      {"+-4,9,2,", fallback},
      {"-+4,9,2,", fallback},
      {"++4,9,2,", fallback},
      {"4,--9,2,", fallback},
      {"4,9,2", fallback},
      {"4,9", fallback},
      {",,,", fallback},
      {"4,x,2,", fallback},
      {"4,9 ,2,", fallback},
      {"4,99999999999,2,", fallback},
      {"4,\xC3\xA9,2,", fallback},
      {"\0\0\0,"s, fallback},
  };
  for (const auto& c : cases) {
    SetContent(c.slot);
    EXPECT_EQ(GlobalHelper::ReadLevelRecord(0), c.expected) << c.slot;
  }
}

TEST_F(LevelFile, ANegativeWorldIsNeitherReadNorWritten) {
  SetContent("5,5,5,");
  GlobalHelper::WriteLevelRecord(-1, 9, 9, 9, true);
  EXPECT_EQ(Content(), "5,5,5,");
  EXPECT_FALSE(Preferences::HasKey("LevelDataHash"));
  EXPECT_EQ(GlobalHelper::ReadLevelRecord(-1), (LevelRecord{1, 1, 0}));
}

TEST_F(LevelFile, AFarWorldReadsWithSixtyFourBitOffsetsAndAnAbsurdWriteIsRefused) {
  SetContent("5,5,5,");
  EXPECT_EQ(GlobalHelper::ReadLevelRecord(2000000000), (LevelRecord{1, 1, 0}));
  GlobalHelper::WriteLevelRecord(2000000000, 1, 2, 0, true);
  EXPECT_EQ(Content(), "5,5,5,");
}

TEST_F(LevelFile, AMissingFileReadsAsDefaultAndAWriteCreatesIt) {
  ASSERT_FALSE(Files::Exists(path()));
  EXPECT_EQ(GlobalHelper::ReadLevelRecord(0), (LevelRecord{1, 1, 0}));
  EXPECT_EQ(GlobalHelper::CountLevelSlots(), 0);
  GlobalHelper::WriteLevelRecord(1, 2, 3, 4, true);
  EXPECT_EQ(Content(), std::string(50, '\0') + "2,3,4,");
}

// While the new content is being written the old file stays whole on disk.
std::string* seenDuringWrite = nullptr;
void PeekOldFile(const std::string& tempPath) {
  if (!seenDuringWrite || tempPath.rfind(GlobalHelper::levelDataPath(), 0) != 0) return;
  std::ifstream in(GlobalHelper::levelDataPath(), std::ios::binary);
  *seenDuringWrite = std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST_F(LevelFile, AWriteReplacesTheWholeFileAtOnce) {
  SetContent("12,15,3,");
  std::string seen;
  seenDuringWrite = &seen;
  Files::SetBeforeRenameHookForTests(&PeekOldFile);
  GlobalHelper::WriteLevelRecord(0, 3, 15, 0, false);
  ASSERT_TRUE(SaveWriter::Flush());
  Files::SetBeforeRenameHookForTests(nullptr);
  seenDuringWrite = nullptr;
  EXPECT_EQ(seen, "12,15,3,");
  EXPECT_EQ(Content(), "3,15,0,,");
}

TEST_F(LevelFile, VerifyWithoutWipeReportsAMismatchAndKeepsTheFile) {
  SetContent("3,3,0,");
  Preferences::SetString("LevelDataHash", HashOf("3,3,0,"));
  EXPECT_TRUE(GlobalHelper::VerifyLevelData(false));
  EXPECT_TRUE(GlobalHelper::VerifyLevelData(true));
  Preferences::SetString("LevelDataHash", HashOf("3,3,0,").substr(0, 31) + "X");
  EXPECT_FALSE(GlobalHelper::VerifyLevelData(false));
  EXPECT_EQ(Content(), "3,3,0,");
}

TEST_F(LevelFile, StartUpEmptiesAMismatchedFileAndKeepsTheOldHash) {
  GlobalHelper::WriteLevelRecord(0, 9, 12, 1, true);
  GlobalHelper::WriteLevelRecord(1, 4, 4, 0, true);
  Preferences::SetString("LevelDataHash", "0123456789abcdef0123456789abcdef");
  ASSERT_TRUE(Preferences::Save());
  Restart();
  StartServices();
  EXPECT_EQ(Content(), "");
  EXPECT_EQ(GlobalHelper::ReadLevelRecord(0), (LevelRecord{1, 1, 0}));
  EXPECT_EQ(GlobalHelper::ReadLevelRecord(1), (LevelRecord{1, 1, 0}));
  EXPECT_EQ(Preferences::GetString("LevelDataHash"), "0123456789abcdef0123456789abcdef");
}

TEST_F(LevelFile, StartUpKeepsAMatchingFile) {
  GlobalHelper::WriteLevelRecord(0, 9, 12, 1, true);
  ASSERT_TRUE(Preferences::Save());
  Restart();
  StartServices();
  EXPECT_EQ(GlobalHelper::ReadLevelRecord(0), (LevelRecord{9, 12, 1}));
}

TEST_F(LevelFile, FirstStartCreatesAnEmptyFileAndTheNextStartEmptiesItAgain) {
  StartServices();
  EXPECT_EQ(Content(), "");
  GlobalHelper::WriteLevelRecord(0, 5, 5, 0, false);
  Restart();
  StartServices();
  EXPECT_EQ(Content(), "");
}

}  // namespace
}  // namespace vandrel
