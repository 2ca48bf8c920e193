/*
 * Checks the level file, which holds one 50-byte slot per world with three comma-ended decimals,
 * and the salted MD5 in the preferences that decides at start-up whether the file is kept. A save
 * stores the new hash as pending, replaces the file, then makes the hash current, so an
 * interruption at any of these steps leaves a file that matches one of the two. Saves are queued,
 * and SaveWriter::Flush brings them to disk. The later tests disturb this path with hooks, folders
 * in place of files, and missing read permission.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/core/Files.h"
#include "platform/core/Object.h"
#include "platform/core/Preferences.h"
#include "platform/core/World.h"
#include "platform/core/SaveWriter.h"
#include "services/GlobalGameHelper.h"
#include "services/GlobalHelper.h"
#include "support/Unprivileged.h"
#include "support/WorldFixture.h"

namespace vandrel {
namespace {

using namespace std::string_literals;

class LevelFile : public test::WorldFixture {
 protected:
  // The folder has to exist before SetContent can write into it.
  LevelFile() { (void)Files::CreateDirectories(settings().persistentDataPath); }

  // Spelled out by hand, so that the helper's own path can be checked against it.
  [[nodiscard]] std::string path() const { return settings_.persistentDataPath + "/ZelkLevelData.txt"; }
  [[nodiscard]] std::string Content() const { return Files::ReadText(path()).value_or("<missing>"); }
  // Writes the bytes without touching the stored hash, so a test can build any mix of file and
  // hash.
  void SetContent(const std::string& bytes) { ASSERT_TRUE(Files::WriteText(path(), bytes)); }
  // The salt comes before the text; the other order would give another hash.
  [[nodiscard]] static std::string HashOf(const std::string& text) {
    return GlobalHelper::ComputeMd5Hex(GlobalGameHelper::levelHashSalt() + text);
  }
  // Runs the start-up check of the level file. It is not part of the constructor, because tests
  // first arrange the files this check will find.
  void StartServices() {
    Object::Create("GlobalHelper")->AddComponent<GlobalHelper>();
    Step();
  }
};

TEST_F(LevelFile, PathIsInThePersistentDataFolder) { EXPECT_EQ(GlobalHelper::levelDataPath(), path()); }

// World 2 starts at 2 * 50 = 100, and the gap before it is filled with zero bytes, so 7 bytes of
// text make 107. The zeroed slots of worlds 0 and 1 and the absent world 5 read as the default,
// and the partly filled last slot still counts as one.
TEST_F(LevelFile, RecordIntoWorldTwoOfAnEmptyFileGivesOneHundredSevenBytes) {
  SetContent("");
  GlobalHelper::WriteLevelRecord(2, 3, 15, 0, true);
  EXPECT_EQ(Content(), std::string(100, '\0') + "3,15,0,");
  for (int world : {0, 1, 5}) EXPECT_EQ(GlobalHelper::ReadLevelRecord(world), (LevelRecord{1, 1, 0})) << world;
  EXPECT_EQ(GlobalHelper::ReadLevelRecord(2), (LevelRecord{3, 15, 0}));
  EXPECT_EQ(GlobalHelper::CountLevelSlots(), 3);
}

// "3,15,0," is one byte shorter than "12,15,3,", so the old last comma survives at the eighth
// byte. It does no harm, since reading stops at the third comma. The 42 zero bytes then fill the
// slot up to world 1 at 50.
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
  // The smallest int is written as a subtraction because 2147483648 does not fit an int literal.
  // This record takes 26 bytes of its slot, which starts at 5 * 50 = 250.
  GlobalHelper::WriteLevelRecord(5, -3, 2147483647, -2147483647 - 1, true);
  EXPECT_EQ(GlobalHelper::ReadLevelRecord(4), (LevelRecord{201, 201, 0}));
  EXPECT_EQ(GlobalHelper::ReadLevelRecord(5), (LevelRecord{-3, 2147483647, -2147483647 - 1}));
  EXPECT_EQ(Content().substr(250), "-3,2147483647,-2147483648,");
}

// No explicit save is made here: the hash being there after Restart shows that the write saved it.
TEST_F(LevelFile, WriteWithRehashStoresTheSaltedHashAndSaves) {
  GlobalHelper::WriteLevelRecord(0, 2, 2, 0, true);
  const std::string expected = HashOf("2,2,0,");
  EXPECT_EQ(Preferences::GetString("LevelDataHash"), expected);
  EXPECT_EQ(expected.size(), 32u);
  Restart();
  EXPECT_EQ(Preferences::GetString("LevelDataHash"), expected);
  EXPECT_TRUE(GlobalHelper::VerifyLevelData(false));
}

// With false as the last argument the file changes but the hash does not, so the two disagree
// until a rehash.
TEST_F(LevelFile, WriteWithoutRehashLeavesTheHash) {
  GlobalHelper::WriteLevelRecord(0, 2, 2, 0, true);
  const std::string before = Preferences::GetString("LevelDataHash");
  GlobalHelper::WriteLevelRecord(0, 3, 3, 0, false);
  EXPECT_EQ(Preferences::GetString("LevelDataHash"), before);
  EXPECT_FALSE(GlobalHelper::VerifyLevelData(false));
}

// A field is one optional sign and digits, closed by a comma. "4,9,2" fails for want of the last
// comma, while text after the third one is ignored. 99999999999 overflows an int. One bad field
// makes the whole record the default, never a mix. The entry with zero bytes needs the s suffix,
// as a plain literal would end at its first zero.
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

// A negative world would give an offset before the start of the file. The write is dropped
// entirely, so no hash is stored for it either.
TEST_F(LevelFile, ANegativeWorldIsNeitherReadNorWritten) {
  SetContent("5,5,5,");
  GlobalHelper::WriteLevelRecord(-1, 9, 9, 9, true);
  EXPECT_EQ(Content(), "5,5,5,");
  EXPECT_FALSE(Preferences::HasKey("LevelDataHash"));
  EXPECT_EQ(GlobalHelper::ReadLevelRecord(-1), (LevelRecord{1, 1, 0}));
}

// The offset is 2000000000 * 50 = 100000000000, beyond 32 bits; a wrapped offset could land inside
// the file and read or overwrite another world's slot. Writing there would also need a file of
// about 100 GB.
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
// Called with the temporary file's path just before it is renamed. The prefix test lets other
// files pass, such as the preferences, and the plain stream reads what is really on disk.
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
  // The write is queued, so the flush has to come before the hook is removed. The pointer is reset
  // as well, because it refers to a local variable.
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
  // Just the last character differs, and X is no hex digit, so it can never equal the real one.
  // This shows that the whole hash is compared.
  Preferences::SetString("LevelDataHash", HashOf("3,3,0,").substr(0, 31) + "X");
  EXPECT_FALSE(GlobalHelper::VerifyLevelData(false));
  EXPECT_EQ(Content(), "3,3,0,");
}

// One mismatch costs the progress of both worlds, since the hash covers the whole file and not
// single slots. The stored hash is left as it was and not replaced by that of the empty file.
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

// The counterpart of the test above: with the hash left alone, the same start-up must not touch
// the record.
TEST_F(LevelFile, StartUpKeepsAMatchingFile) {
  GlobalHelper::WriteLevelRecord(0, 9, 12, 1, true);
  ASSERT_TRUE(Preferences::Save());
  Restart();
  StartServices();
  EXPECT_EQ(GlobalHelper::ReadLevelRecord(0), (LevelRecord{9, 12, 1}));
}

// The record is written without a rehash, so no hash was ever stored. A file with content but no
// hash counts as a mismatch and is emptied.
TEST_F(LevelFile, FirstStartCreatesAnEmptyFileAndTheNextStartEmptiesItAgain) {
  StartServices();
  EXPECT_EQ(Content(), "");
  GlobalHelper::WriteLevelRecord(0, 5, 5, 0, false);
  Restart();
  StartServices();
  EXPECT_EQ(Content(), "");
}

TEST_F(LevelFile, APreferencesFileWithCrLfLinesKeepsTheLevelProgressAtStartUp) {
  GlobalHelper::WriteLevelRecord(0, 9, 12, 1, true);
  Preferences::SetInt("COINS", 33);
  ASSERT_TRUE(Preferences::Save());
  Restart();
  // The same file as another system's editor saves it.
  const std::string prefsPath = world().preferences().filePath();
  std::string text = "\xEF\xBB\xBF" + Files::ReadText(prefsPath).value_or("");
  // Inserting the carriage return moves the newline to at + 1, so the search goes on from at + 2.
  // Starting any earlier would find the same newline again and never end.
  for (std::size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at + 2)) text.insert(at, "\r");
  ASSERT_TRUE(Files::WriteText(prefsPath, text));
  Restart();
  StartServices();
  EXPECT_EQ(Preferences::GetString("LevelDataHash"), HashOf("9,12,1,"));
  EXPECT_EQ(Preferences::GetInt("COINS"), 33);
  EXPECT_EQ(Content(), "9,12,1,");
  EXPECT_EQ(GlobalHelper::ReadLevelRecord(0), (LevelRecord{9, 12, 1}));
}

TEST_F(LevelFile, AFolderInPlaceOfARoundFileHoldsBackNeitherTheCoinsNorTheLevelProgress) {
  StartServices();
  const std::string roundFile = settings().persistentDataPath + "/LevelWorld_1.txt";
  // A folder cannot be replaced by a file, so the save queued next is bound to fail.
  std::filesystem::create_directory(roundFile);
  Files::WriteLater(roundFile, "");  // a round start's
  GlobalHelper::AddCoins(25);
  GlobalHelper::CountPlay();
  GlobalHelper::WriteLevelRecord(1, 4, 6, 2, true);
  {
    test::LogCapture logs;
    // Quitting writes the queued saves. The one that fails is logged, and the others must still be
    // written, as the restart below shows.
    world().Quit();
    EXPECT_TRUE(logs.Contains("some saves could not be written"));
  }
  Restart();
  StartServices();
  EXPECT_EQ(GlobalHelper::GetCoins(), 25);
  EXPECT_EQ(GlobalHelper::GetPlayTimes(), 1);
  EXPECT_EQ(GlobalHelper::ReadLevelRecord(1), (LevelRecord{4, 6, 2}));
  EXPECT_TRUE(std::filesystem::is_directory(roundFile));
}

// What a kill can leave on disk: the preferences with the old hash and the new one pending, and the
// level file old or new. The start accepts either file; only a file that matches neither is emptied.
TEST_F(LevelFile, StartUpAcceptsTheFileOfTheCurrentOrThePendingHash) {
  const std::string oldFile = "4,4,0,", newFile = "5,5,0,";
  const struct {
    std::string file;
    std::string pending;
    std::string expectedFile;
    std::string expectedHash;
  } cases[] = {
      {newFile, HashOf(newFile), newFile, HashOf(newFile)},
      {oldFile, HashOf(newFile), oldFile, HashOf(oldFile)},
      {"6,6,0,", HashOf(newFile), "", HashOf(oldFile)},
      {newFile, "", "", HashOf(oldFile)},
  };
  for (const auto& c : cases) {
    SetContent(c.file);
    // Removes the hashes the previous case left behind; a leftover pending one would spoil the
    // case that has none.
    Preferences::DeleteAll();
    Preferences::SetString("LevelDataHash", HashOf(oldFile));
    if (!c.pending.empty()) Preferences::SetString("LevelDataHashPending", c.pending);
    ASSERT_TRUE(Preferences::Save());
    Restart();
    StartServices();
    EXPECT_EQ(Content(), c.expectedFile) << c.file;
    EXPECT_EQ(Preferences::GetString("LevelDataHash"), c.expectedHash) << c.file;
    // The pending key must be gone once a file was accepted. For an emptied file nothing is
    // demanded of it.
    EXPECT_FALSE(Preferences::HasKey("LevelDataHashPending") && !c.expectedFile.empty()) << c.file;
  }
}

// At the moment the new level file takes the old one's place, the preferences on disk already hold
// its hash as pending; once both are written the hash is the current one.
std::string* prefsWhenTheLevelFileLands = nullptr;
// Reads the preferences from disk and not through Preferences, whose values in memory may be ahead
// of the file.
void PeekPreferences(const std::string& tempPath) {
  if (!prefsWhenTheLevelFileLands || tempPath.rfind(GlobalHelper::levelDataPath(), 0) != 0) return;
  std::ifstream in(World::Current().preferences().filePath(), std::ios::binary);
  *prefsWhenTheLevelFileLands = std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST_F(LevelFile, TheNewHashIsOnDiskAsPendingBeforeTheFileAndCurrentAfterIt) {
  GlobalHelper::WriteLevelRecord(0, 2, 2, 0, true);
  // Settles the first record completely, so that its hash is the current one when the second save
  // starts.
  ASSERT_TRUE(SaveWriter::Flush());
  std::string seen;
  prefsWhenTheLevelFileLands = &seen;
  Files::SetBeforeRenameHookForTests(&PeekPreferences);
  GlobalHelper::WriteLevelRecord(0, 3, 3, 0, true);
  ASSERT_TRUE(SaveWriter::Flush());
  Files::SetBeforeRenameHookForTests(nullptr);
  prefsWhenTheLevelFileLands = nullptr;
  // A stored string is a line of the form s, tab, key, tab, value. Both hashes must be there at
  // this moment, so a kill on either side of the rename leaves a file that matches one of them.
  EXPECT_NE(seen.find("s\tLevelDataHashPending\t" + HashOf("3,3,0,") + "\n"), std::string::npos) << seen;
  EXPECT_NE(seen.find("s\tLevelDataHash\t" + HashOf("2,2,0,") + "\n"), std::string::npos) << seen;
  Restart();
  EXPECT_EQ(Preferences::GetString("LevelDataHash"), HashOf("3,3,0,"));
  EXPECT_FALSE(Preferences::HasKey("LevelDataHashPending"));
}

// The pending hash goes to disk first, and if that fails the level file must not be replaced.
// Otherwise the next start would find a file that matches no stored hash and empty it.
TEST_F(LevelFile, WhenTheHashCannotBeStoredTheFileDoesNotMoveAheadOfIt) {
  GlobalHelper::WriteLevelRecord(0, 2, 2, 0, true);
  ASSERT_TRUE(SaveWriter::Flush());
  const std::string prefs = world().preferences().filePath();
  std::filesystem::remove(prefs);
  std::filesystem::create_directory(prefs);  // every save of the preferences fails, as on a full disk
  GlobalHelper::WriteLevelRecord(0, 3, 3, 0, true);
  EXPECT_FALSE(SaveWriter::Flush());
  // Read directly from disk, because ReadLevelRecord already answers with the new record that is
  // still waiting to be written.
  std::ifstream onDisk(path(), std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(onDisk), std::istreambuf_iterator<char>()), "2,2,0,");
  // Play goes on with the new record; once the disk takes writes again both land.
  EXPECT_EQ(GlobalHelper::ReadLevelRecord(0), (LevelRecord{3, 3, 0}));
  std::filesystem::remove(prefs);
  // The failed saves were kept, so this flush writes them without a new WriteLevelRecord.
  ASSERT_TRUE(SaveWriter::Flush());
  Restart();
  StartServices();
  EXPECT_EQ(GlobalHelper::ReadLevelRecord(0), (LevelRecord{3, 3, 0}));
}

// A level file that cannot be read is neither emptied, rewritten nor rehashed; play goes on with
// default records.
TEST_F(LevelFile, AFolderInPlaceOfTheFileIsLeftAloneAndReadsAsDefaults) {
  GlobalHelper::WriteLevelRecord(0, 7, 7, 0, true);
  ASSERT_TRUE(SaveWriter::Flush());
  const std::string hash = Preferences::GetString("LevelDataHash");
  std::filesystem::remove(path());
  std::filesystem::create_directory(path());
  test::LogCapture logs;
  Restart();
  StartServices();
  EXPECT_TRUE(std::filesystem::is_directory(path()));
  EXPECT_EQ(GlobalHelper::ReadLevelRecord(0), (LevelRecord{1, 1, 0}));
  // Both calls must do nothing here. Had the write been queued, the flush below would fail on the
  // folder; had the hash been renewed, it would no longer fit the file should that become readable
  // again.
  GlobalHelper::WriteLevelRecord(0, 8, 8, 0, true);
  GlobalHelper::UpdateLevelDataHash();
  EXPECT_TRUE(SaveWriter::Flush());
  EXPECT_TRUE(std::filesystem::is_directory(path()));
  EXPECT_EQ(Preferences::GetString("LevelDataHash"), hash);
  EXPECT_TRUE(logs.Contains("unreadable"));
}

TEST_F(LevelFile, AUserWhoCannotReadTheFileStartsAndPlaysAndTheFileAndHashStay) {
  GlobalHelper::WriteLevelRecord(0, 7, 7, 0, true);
  ASSERT_TRUE(SaveWriter::Flush());
  const std::string hash = Preferences::GetString("LevelDataHash");
  // The callback's return value comes back as the status: 0 only if the default record was read
  // and the flush succeeded. The host is destroyed inside the callback, so the saves made while
  // quitting also run as that user.
  const int status = test::RunAsUserWhoCannotRead(path(), [this] {
    Restart();
    StartServices();
    const bool defaults = GlobalHelper::ReadLevelRecord(0) == LevelRecord{1, 1, 0};
    GlobalHelper::WriteLevelRecord(0, 8, 8, 0, true);
    const bool flushed = SaveWriter::Flush();
    host_.reset();
    return defaults && flushed ? 0 : 1;
  });
  EXPECT_EQ(status, 0);
  EXPECT_EQ(Content(), "7,7,0,");
  Restart();
  EXPECT_EQ(Preferences::GetString("LevelDataHash"), hash);
}

// Without the preferences there is no hash to compare with. That must not be taken for a mismatch,
// or one unreadable file would cost the player the progress stored in the other.
TEST_F(LevelFile, UnreadablePreferencesLeaveTheLevelFileAsItIs) {
  GlobalHelper::WriteLevelRecord(0, 7, 7, 0, true);
  ASSERT_TRUE(SaveWriter::Flush());
  const std::string prefs = world().preferences().filePath();
  const int status = test::RunAsUserWhoCannotRead(prefs, [this] {
    Restart();
    StartServices();
    host_.reset();
    return 0;
  });
  EXPECT_EQ(status, 0);
  EXPECT_EQ(Content(), "7,7,0,");
}

}  // namespace
}  // namespace vandrel
