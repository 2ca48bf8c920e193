/*
 * Checks how level progress is merged and pushed when the cloud has nothing to give back. The
 * tests put progress into the preferences and the level file, call the merge or the push, and read
 * both stores again. The total they look for is derived from the level records, each world adding
 * its highest level minus one. The merging of id lists is tested apart, on plain strings.
 */
#include <gtest/gtest.h>

#include "platform/core/Files.h"
#include "platform/core/Preferences.h"
#include "services/CloudPart.h"
#include "services/GlobalGameHelper.h"
#include "services/GlobalHelper.h"
#include "services/GlobalMarketHelper.h"
#include "services/ServicesMode.h"
#include "support/WorldFixture.h"

namespace vandrel {
namespace {

class CloudProgress : public test::WorldFixture {};

// World 0 gives 12 - 1 = 11, world 1 has an empty slot and gives 0, and world 2 gives 5 - 1 = 4,
// so 15 replaces the stale 99. Reading it again after Restart shows that the merge saved it.
TEST_F(CloudProgress, MergeRecomputesTheTotalOfCompletedLevels) {
  Preferences::SetInt("WorldMax", 2);
  Preferences::SetInt("TotalLevel", 99);
  GlobalHelper::WriteLevelRecord(0, 3, 12, 0, true);
  GlobalHelper::WriteLevelRecord(2, 5, 5, 2, true);
  GlobalHelper::WriteLevelRecord(3, 200, 201, 0, true);  // past "WorldMax": not counted
  GlobalGameHelper::MergeCloudProgress();
  EXPECT_EQ(Preferences::GetInt("TotalLevel"), 15);
  Restart();
  EXPECT_EQ(Preferences::GetInt("TotalLevel"), 15);
}

// An empty cloud string must not wipe local progress. The total of 6 is world 1's 7 - 1, as world
// 0 reads as the default record.
TEST_F(CloudProgress, MergeLeavesTheRestAloneSinceTheCloudIsEmpty) {
  for (int mode : {ServicesMode::None, ServicesMode::GooglePlayGames, ServicesMode::GameCenter}) {
    GlobalMarketHelper::servicesMode() = mode;
    EXPECT_EQ(GlobalMarketHelper::GetCloudString("StickUnlocked"), "");
    Preferences::SetString("StickUnlocked", ",0,4,");
    Preferences::SetInt("WorldMax", 1);
    GlobalHelper::WriteLevelRecord(1, 2, 7, 1, true);
    const std::string hash = Preferences::GetString("LevelDataHash");
    GlobalGameHelper::MergeCloudProgress();
    EXPECT_EQ(Preferences::GetString("StickUnlocked"), ",0,4,");
    EXPECT_EQ(Preferences::GetInt("WorldMax"), 1);
    EXPECT_EQ(GlobalHelper::ReadLevelRecord(1), (LevelRecord{2, 7, 1}));
    EXPECT_EQ(Preferences::GetString("LevelDataHash"), hash);
    EXPECT_EQ(Preferences::GetInt("TotalLevel"), 6);
  }
}

// The count has to stop at the slots in the file, here two, rather than loop up to "WorldMax".
// World 1 gives 31 - 1 = 30.
TEST_F(CloudProgress, AHugeWorldMaxCountsOnlyTheSlotsThatExist) {
  Preferences::SetInt("WorldMax", 2000000000);
  GlobalHelper::WriteLevelRecord(1, 2, 31, 0, true);
  GlobalGameHelper::MergeCloudProgress();
  EXPECT_EQ(Preferences::GetInt("TotalLevel"), 30);
  GlobalGameHelper::PushProgressToCloud(CloudPart::WorldLevels);
  EXPECT_EQ(Preferences::GetInt("TotalLevel"), 30);
}

// The first four pushes, two of them with the part numbers 7 and -1, must not even create
// "TotalLevel". The world levels push merges first and so writes 9 - 1 = 8.
TEST_F(CloudProgress, PushingChangesNoStoredProgressButTheWorldLevelsPushMerges) {
  Preferences::SetString("StickUnlocked", ",0,3,");
  Preferences::SetInt("WorldMax", 0);
  GlobalHelper::WriteLevelRecord(0, 4, 9, 0, true);
  for (int part : {CloudPart::UnlockedSticks, CloudPart::WorldMax, 7, -1}) GlobalGameHelper::PushProgressToCloud(part);
  EXPECT_FALSE(Preferences::HasKey("TotalLevel"));
  EXPECT_EQ(Preferences::GetString("StickUnlocked"), ",0,3,");
  GlobalGameHelper::PushProgressToCloud(CloudPart::WorldLevels);
  EXPECT_EQ(Preferences::GetInt("TotalLevel"), 8);
}

// Ids are compared whole, so "1" is still missing from ",0,11,". In ",11,,3,1" the empty entry is
// dropped, 3 is already there, and 11 and 1 are added in cloud order.
TEST_F(CloudProgress, MissingIdsAreAppendedOnceEach) {
  const struct {
    const char* local;
    const char* cloud;
    const char* merged;
  } cases[] = {
      {",0,", "", ",0,"},
      {",0,", ",0,", ",0,"},
      {",0,", "3,11,", ",0,3,11,"},
      {",0,3,", ",11,,3,1", ",0,3,11,1,"},
      {",0,11,", "1", ",0,11,1,"},
  };
  for (const auto& c : cases) EXPECT_EQ(GlobalGameHelper::AppendMissingIds(c.local, c.cloud), c.merged) << c.cloud;
}

}  // namespace
}  // namespace vandrel
