/*
 * Checks that preferences come back from disk as they were saved, and how much survives a damaged
 * file or an interrupted save. Setters change memory only, Save() passes the content on for
 * writing, and Restart() loads the state again from the file. SaveWriter::Flush() is called where
 * a test needs the bytes to be on disk. The file has a header line, then one line per key with a
 * type letter, the key and the value, separated by tabs.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <iterator>

#include "platform/core/Files.h"
#include "platform/core/Preferences.h"
#include "platform/core/SaveWriter.h"
#include "support/WorldFixture.h"

namespace vandrel {
namespace {

class PreferencesTest : public test::WorldFixture {};

TEST_F(PreferencesTest, WritesStayInMemoryUntilSave) {
  Preferences::SetInt("COINS", 12);
  Preferences::SetString("StickUnlocked", ",0,3,");
  Restart();
  EXPECT_FALSE(Preferences::HasKey("COINS"));
  Preferences::SetInt("COINS", 12);
  Preferences::SetString("game_language", "DE\ttab\nline");
  ASSERT_TRUE(Preferences::Save());
  // There is no Flush before this restart, so a successful Save alone must be enough for the
  // values to be found again.
  Restart();
  EXPECT_EQ(Preferences::GetInt("COINS"), 12);
  EXPECT_EQ(Preferences::GetString("game_language"), "DE\ttab\nline");
  EXPECT_EQ(Preferences::GetInt("missing", -1), -1);
  Preferences::DeleteKey("COINS");
  EXPECT_FALSE(Preferences::HasKey("COINS"));
}

// The file's exact text: one line per key in key order, the special characters of keys and texts
// escaped, numbers to their limits.
TEST_F(PreferencesTest, TheFileTextEscapesKeysAndTextsAndReadsBackTheSame) {
  PreferenceStore store;
  // Written as a subtraction because 2147483648 doesn't fit in an int, so negating that literal
  // would give a wider type.
  store.SetInt("a\\b", -2147483647 - 1);
  store.SetString("k\tey", "x\\y\r\nz\t");
  store.SetInt("n", 2147483647);
  // An empty text still gets its line, ending in the tab, which keeps a key with an empty value
  // distinct from a missing key.
  store.SetString("plain", "");
  const std::string text = store.Serialize();
  EXPECT_EQ(text,
            "vandrel-preferences 1\n"
            "i\ta\\\\b\t-2147483648\n"
            "s\tk\\tey\tx\\\\y\\r\\nz\\t\n"
            "i\tn\t2147483647\n"
            "s\tplain\t\n");
  PreferenceStore back;
  back.Parse(text);
  EXPECT_EQ(back.GetInt("a\\b"), -2147483647 - 1);
  EXPECT_EQ(back.GetString("k\tey"), "x\\y\r\nz\t");
  EXPECT_EQ(back.GetInt("n"), 2147483647);
  EXPECT_TRUE(back.HasKey("plain"));
  EXPECT_EQ(back.Serialize(), text);
}

TEST_F(PreferencesTest, ADamagedLineCostsOnlyThatLineAndIsReported) {
  std::string path = world().preferences().filePath();
  {
    // The inner block closes the stream, so the whole text is in the file before Restart reads it.
    std::ofstream out(path, std::ios::trunc);
    out << "vandrel-preferences 1\ni\tCOINS\tnot-a-number\ni\tplayTimes\t7\nx\tkind\t1\ns\tbad\\q\t1\n"
           "no tabs here\ns\tLevelDataHash\tabc\\\ni\tWorldMax\t+-2\ns\tStickUnlocked\t,0,3,\n";
  }
  test::LogCapture logs;
  Restart();
  EXPECT_FALSE(Preferences::HasKey("COINS"));
  EXPECT_FALSE(Preferences::HasKey("LevelDataHash"));
  EXPECT_FALSE(Preferences::HasKey("WorldMax"));
  EXPECT_EQ(Preferences::GetInt("playTimes"), 7);
  EXPECT_EQ(Preferences::GetString("StickUnlocked"), ",0,3,");
  EXPECT_TRUE(logs.Contains("damaged line 2"));
  EXPECT_TRUE(logs.Contains("damaged line 8"));
}

TEST_F(PreferencesTest, ADamagedHeaderCostsOnlyTheHeader) {
  {
    std::ofstream out(world().preferences().filePath(), std::ios::trunc);
    // The header is misspelt by one letter, yet the entry after it must still load.
    out << "vandrel-preferencez 1\ni\tCOINS\t5\n";
  }
  Restart();
  EXPECT_EQ(Preferences::GetInt("COINS"), 5);
}

TEST_F(PreferencesTest, LinesEndingInCrLfAndAByteOrderMarkReadAsTheyWereWrittenAndSaveWritesPlainLines) {
  const std::string path = world().preferences().filePath();
  // The name holds an escaped carriage return. It must survive as part of the value, while a real
  // one before the line feed is dropped as part of the line ending.
  const std::string lines[] = {"vandrel-preferences 1", "i\tCOINS\t40", "s\tLevelDataHash\t0123abcd",
                               "s\tname\tA\\rB", "i\tplayTimes\t7"};
  const struct {
    const char* name;
    std::string start;
    std::string end;
  } cases[] = {{"LF", "", "\n"}, {"CR LF", "", "\r\n"}, {"mark, CR LF", "\xEF\xBB\xBF", "\r\n"},
               {"mark, LF", "\xEF\xBB\xBF", "\n"}};
  for (const auto& c : cases) {
    std::string text = c.start;
    for (const auto& line : lines) text += line + c.end;
    {
      std::ofstream out(path, std::ios::binary | std::ios::trunc);
      out << text;
    }
    test::LogCapture logs;
    Restart();
    // Neither the byte order mark nor the CR LF endings may be reported as damage.
    EXPECT_TRUE(logs.lines().empty()) << c.name << ": " << (logs.lines().empty() ? "" : logs.lines()[0]);
    EXPECT_EQ(Preferences::GetInt("COINS"), 40) << c.name;
    EXPECT_EQ(Preferences::GetInt("playTimes"), 7) << c.name;
    EXPECT_EQ(Preferences::GetString("LevelDataHash"), "0123abcd") << c.name;
    EXPECT_EQ(Preferences::GetString("name"), "A\rB") << c.name;
    ASSERT_TRUE(Preferences::Save());
    ASSERT_TRUE(SaveWriter::Flush());
    std::ifstream in(path, std::ios::binary);
    const std::string written{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // Whichever form was read, the save writes no mark and bare line feeds. The keys come in byte
    // order, with capitals before small letters.
    EXPECT_EQ(written, "vandrel-preferences 1\ni\tCOINS\t40\ns\tLevelDataHash\t0123abcd\ns\tname\tA\\rB\n"
                       "i\tplayTimes\t7\n")
        << c.name;
  }
}

TEST_F(PreferencesTest, AProcessKilledInTheMiddleOfASaveLeavesThePreviousSave) {
  Preferences::SetInt("COINS", 41);
  ASSERT_TRUE(Preferences::Save());
  // Puts the 41 in place on disk before the fork, so that it is the save the child's attempt would
  // replace.
  ASSERT_TRUE(SaveWriter::Flush());
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The child changes its own copy of memory, so only the file could carry the 99 and the extra
    // keys back to the parent.
    Preferences::SetInt("COINS", 99);
    for (int i = 0; i < 2000; ++i) Preferences::SetString("k" + std::to_string(i), std::string(100, 'x'));
    // Dies with the new content written to the temporary file but not yet in place.
    Files::SetBeforeRenameHookForTests([](const std::string&) { kill(getpid(), SIGKILL); });
    (void)Preferences::Save();
    (void)SaveWriter::Flush();
    // Reached only if the hook didn't kill the child. Leaving through _exit keeps the child from
    // running on into the rest of the test, and the normal exit makes the WIFSIGNALED check fail.
    _exit(0);
  }
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFSIGNALED(status));
  Restart();
  EXPECT_EQ(Preferences::GetInt("COINS"), 41);
  EXPECT_FALSE(Preferences::HasKey("k0"));
}

}  // namespace
}  // namespace vandrel
