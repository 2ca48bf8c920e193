/*
 * Reconciles saved progress with a copy kept in the cloud. A push raises the cloud side: unlocked
 * ids are joined, the top world is sent when it is larger, and the level list is rebuilt from the
 * level file. The merge raises the local side by the same rules, then recomputes the level total
 * and saves the preferences. Pushing the level list runs the merge first, so the two directions
 * meet there.
 */
#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Preferences.h"
#include "services/CloudPart.h"
#include "services/GlobalGameHelper.h"
#include "services/GlobalHelper.h"
#include "services/GlobalMarketHelper.h"
#include "services/ParseDecimal.h"

namespace vandrel {

namespace {

constexpr const char* kStickUnlocked = "StickUnlocked";
constexpr const char* kStickUnlockedDefault = ",0,";
constexpr const char* kWorldMax = "WorldMax";
constexpr const char* kWorldLevelData = "WorldLevelData";
constexpr const char* kTotalLevel = "TotalLevel";

// The pieces are views, so text must outlive them. Empty pieces stay because the position in the
// level list is the world number: "3,,5," splits into "3", "", "5" and "", and world 2 still finds
// its 5.
std::vector<std::string_view> SplitKeepingEmpty(std::string_view text, char separator) {
  std::vector<std::string_view> pieces;
  for (;;) {
    const auto at = text.find(separator);
    pieces.push_back(text.substr(0, at));
    if (at == std::string_view::npos) return pieces;
    text.remove_prefix(at + 1);
  }
}

// A cloud number that is empty or not a decimal number counts as 0.
int CloudInt(const std::string& key) { return ParseDecimal(GlobalMarketHelper::GetCloudString(key)).value_or(0); }

// Worlds 0 to worldMax, but only as far as the file has slots: worlds past its end hold the
// default record, so a huge stored "WorldMax" cannot make a loop run for billions of steps.
std::int64_t WorldsToVisit(int worldMax) {
  // At least one slot, so world 0 is visited even when there is no file. With 3 slots a worldMax
  // of 4 gives 3 worlds, and a negative worldMax gives none.
  const std::int64_t slots = std::max<std::int64_t>(GlobalHelper::CountLevelSlots(), 1);
  // Widened before the addition, since the largest int plus 1 would overflow.
  return std::clamp<std::int64_t>(static_cast<std::int64_t>(worldMax) + 1, 0, slots);
}

}  // namespace

std::string GlobalGameHelper::AppendMissingIds(std::string local, std::string_view cloudList) {
  for (const std::string_view id : SplitKeepingEmpty(cloudList, ',')) {
    if (id.empty()) continue;
    // Appended piece by piece: prepending to a temporary trips a false overlap warning in GCC 12.
    std::string wrapped;
    wrapped.reserve(id.size() + 2);
    wrapped.append(1, ',').append(id).append(1, ',');
    // The commas on both sides make the match a whole id: in ",0,12," the id 2 is sought as ",2,"
    // and not found inside 12. This relies on local starting and ending with a comma, and
    // appending "2," keeps it so. An id repeated in the cloud list is found the second time and
    // not added again.
    if (local.find(wrapped) == std::string::npos) local += std::string(id) + ",";
  }
  return local;
}

void GlobalGameHelper::PushProgressToCloud(int part) {
  switch (part) {
    case CloudPart::UnlockedSticks: {
      std::string local = Preferences::GetString(kStickUnlocked, kStickUnlockedDefault);
      const std::string cloud = GlobalMarketHelper::GetCloudString(kStickUnlocked);
      // The cloud's ids are folded in before the write, which replaces the whole list and would
      // drop those only the cloud has. The local store is left as it was.
      if (!cloud.empty()) local = AppendMissingIds(std::move(local), cloud);
      GlobalMarketHelper::SetCloudString(kStickUnlocked, local);
      break;
    }
    case CloudPart::WorldMax: {
      const int local = Preferences::GetInt(kWorldMax, 0);
      if (CloudInt(kWorldMax) < local) GlobalMarketHelper::SetCloudString(kWorldMax, std::to_string(local));
      break;
    }
    case CloudPart::WorldLevels: {
      // The text built below replaces the cloud's list, so higher cloud levels must reach the file
      // first or they would be overwritten with lower ones.
      MergeCloudProgress();
      std::string text;
      const std::int64_t worlds = WorldsToVisit(Preferences::GetInt(kWorldMax, 0));
      for (std::int64_t w = 0; w < worlds; ++w) {
        // Maximum levels 7, 1 and 12 give "7,1,12,". The closing comma yields an empty last piece
        // when split, which the merge skips.
        text += std::to_string(GlobalHelper::ReadLevelRecord(static_cast<int>(w)).maxLevel) + ",";
      }
      GlobalMarketHelper::SetCloudString(kWorldLevelData, text);
      break;
    }
    default:
      break;
  }
}

void GlobalGameHelper::MergeCloudProgress() {
  const std::string cloudSticks = GlobalMarketHelper::GetCloudString(kStickUnlocked);
  if (!cloudSticks.empty()) {
    Preferences::SetString(kStickUnlocked,
                           AppendMissingIds(Preferences::GetString(kStickUnlocked, kStickUnlockedDefault), cloudSticks));
  }

  const int cloudMax = CloudInt(kWorldMax);
  // Raised before the levels are merged, because the result bounds which worlds the loop below may
  // touch.
  if (Preferences::GetInt(kWorldMax, 0) < cloudMax) Preferences::SetInt(kWorldMax, cloudMax);
  const int worldMax = Preferences::GetInt(kWorldMax, 0);

  const std::string cloudLevels = GlobalMarketHelper::GetCloudString(kWorldLevelData);
  if (!cloudLevels.empty()) {
    const auto pieces = SplitKeepingEmpty(cloudLevels, ',');
    bool wrote = false;
    for (std::int64_t w = 0; w <= worldMax && w < static_cast<std::int64_t>(pieces.size()); ++w) {
      const auto cloudLevel = ParseDecimal(pieces[static_cast<std::size_t>(w)]);
      // A piece that is empty or not a number leaves its world alone; the later pieces keep their
      // positions.
      if (!cloudLevel) continue;
      const int world = static_cast<int>(w);
      const LevelRecord record = GlobalHelper::ReadLevelRecord(world);
      if (record.maxLevel < *cloudLevel) {
        // Only the maximum is raised; the level and the attempts stay as recorded here. The hash
        // is put off until the loop is done.
        GlobalHelper::WriteLevelRecord(world, record.level, *cloudLevel, record.attemptsAtMax, false);
        wrote = true;
      }
    }
    // Without this the stored hash would still describe the old file, and the check at start-up
    // would reset the progress.
    if (wrote) GlobalHelper::UpdateLevelDataHash();
  }

  std::int64_t total = 0;
  const std::int64_t worlds = WorldsToVisit(worldMax);
  // A world counts one less than its maximum level: maxima of 5, 1 and 3 add up to 4 + 0 + 2 = 6.
  for (std::int64_t w = 0; w < worlds; ++w) total += GlobalHelper::ReadLevelRecord(static_cast<int>(w)).maxLevel - 1;
  Preferences::SetInt(kTotalLevel, static_cast<int>(std::clamp<std::int64_t>(total, INT32_MIN, INT32_MAX)));
  Preferences::Save();
}

}  // namespace vandrel
