#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>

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
  Restart();
  EXPECT_EQ(Preferences::GetInt("COINS"), 12);
  EXPECT_EQ(Preferences::GetString("game_language"), "DE\ttab\nline");
  EXPECT_EQ(Preferences::GetInt("missing", -1), -1);
  Preferences::DeleteKey("COINS");
  EXPECT_FALSE(Preferences::HasKey("COINS"));
}

TEST_F(PreferencesTest, ADamagedLineCostsOnlyThatLineAndIsReported) {
  std::string path = world().preferences().filePath();
  {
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
    out << "vandrel-preferencez 1\ni\tCOINS\t5\n";
  }
  Restart();
  EXPECT_EQ(Preferences::GetInt("COINS"), 5);
}

TEST_F(PreferencesTest, AProcessKilledInTheMiddleOfASaveLeavesThePreviousSave) {
  Preferences::SetInt("COINS", 41);
  ASSERT_TRUE(Preferences::Save());
  ASSERT_TRUE(SaveWriter::Flush());
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    Preferences::SetInt("COINS", 99);
    for (int i = 0; i < 2000; ++i) Preferences::SetString("k" + std::to_string(i), std::string(100, 'x'));
    // Dies with the new content written to the temporary file but not yet in place.
    Files::SetBeforeRenameHookForTests([](const std::string&) { kill(getpid(), SIGKILL); });
    (void)Preferences::Save();
    (void)SaveWriter::Flush();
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
