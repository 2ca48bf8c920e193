/*
 * Checks that a hidden value is found by its exact name and that a lookup deciphers no more blocks
 * than it needs. The block source can be passed in, which lets a recording function stand in front
 * of the real one and note the indexes requested.
 */
#include <gtest/gtest.h>

#include <vector>

#include "services/GlobalGameHelper.h"
#include "services/HiddenValueCipher.h"
#include "vandrel/BuildSettings.h"
#include "vandrel/testing/HiddenPlainValues.h"

namespace vandrel {
namespace {

using testconfig::HiddenPlainValues;

// Shared by the recorder and the test, which clears it before each lookup.
std::vector<int> asked;

// Returns the real stored block, so the lookup still works while its order is recorded.
std::span<const std::uint8_t> RecordingBlocks(int index) {
  asked.push_back(index);
  return HiddenValueCipher::StoredBlock(index);
}

TEST(GlobalGameHelper, HiddenValuesComeBackByTheirNames) {
  EXPECT_EQ(BuildSettings::levelHashName, "zelkHash");
  EXPECT_EQ(GlobalGameHelper::GetHiddenConfigValue("zelkHash"), HiddenPlainValues::levelHashSalt);
  EXPECT_EQ(GlobalGameHelper::GetHiddenConfigValue(BuildSettings::adPublisherName), HiddenPlainValues::adPublisherId);
  EXPECT_EQ(GlobalGameHelper::levelHashSalt(), HiddenPlainValues::levelHashSalt);
  EXPECT_EQ(GlobalGameHelper::adPublisherId(), HiddenPlainValues::adPublisherId);
}

// Another case, a trailing space or a mere prefix is no match.
TEST(GlobalGameHelper, NamesThatAreNotStoredGiveTheEmptyText) {
  for (const char* name : {"", "ZelkHash", "zelkHash ", "zelk", "vandrel.lvl.Q7m2xT9cR4"}) {
    EXPECT_EQ(GlobalGameHelper::GetHiddenConfigValue(name), "") << name;
  }
}

// Blocks 0 and 2 are read to compare names, 1 and 3 for the values. The first name stops after 0
// and 1, the second skips 1, and an unknown name reads no value block.
TEST(GlobalGameHelper, TheFirstNameNeverDeciphersTheSecondPair) {
  asked.clear();
  EXPECT_EQ(GlobalGameHelper::GetHiddenConfigValue("zelkHash", &RecordingBlocks), HiddenPlainValues::levelHashSalt);
  EXPECT_EQ(asked, (std::vector<int>{0, 1}));
  asked.clear();
  EXPECT_EQ(GlobalGameHelper::GetHiddenConfigValue(BuildSettings::adPublisherName, &RecordingBlocks),
            HiddenPlainValues::adPublisherId);
  EXPECT_EQ(asked, (std::vector<int>{0, 2, 3}));
  asked.clear();
  EXPECT_EQ(GlobalGameHelper::GetHiddenConfigValue("other", &RecordingBlocks), "");
  EXPECT_EQ(asked, (std::vector<int>{0, 2}));
}

}  // namespace
}  // namespace vandrel
