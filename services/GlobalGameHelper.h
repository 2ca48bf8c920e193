#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace vandrel {

// The long-lived holder of the game-wide constants, the colour themes and the screen metrics.
class GlobalGameHelper : public Component {
 public:
  // The colour-theme palette (scene value).
  std::vector<Color> themeColors;

  static Ref<GlobalGameHelper> instance;

  // Deciphered once, on first use, and kept for the run. Never written to the log.
  [[nodiscard]] static const std::string& levelHashSalt();
  [[nodiscard]] static const std::string& adPublisherId();

  static constexpr std::string_view idPrefix = "k4.";
  static constexpr float referenceWidth = 1024.0f;
  static constexpr int levelsPerWorld = 200;
  static constexpr int worldCap = 987654321;
  static constexpr int levelBoardMin = 0;
  // Screen height in layout units, set by SetupScreenMetrics; the theme in use. State of the run.
  [[nodiscard]] static float& referenceHeight();
  [[nodiscard]] static int& themeIndex();

  [[nodiscard]] static int GetContinuePrice() { return 15; }
  static void SetupScreenMetrics(bool resetCamera);
  [[nodiscard]] static int GetStickGroup(int id);

  // The hidden value stored under name, or "" when no stored name equals it.
  [[nodiscard]] static std::string GetHiddenConfigValue(std::string_view name);
  using BlockSource = std::span<const std::uint8_t> (*)(int index);
  [[nodiscard]] static std::string GetHiddenConfigValue(std::string_view name, BlockSource blocks);

  // The cloud copy of progress.
  static void PushProgressToCloud(int part);
  static void MergeCloudProgress();
  // local with every non-empty id of the comma-separated cloud list that it lacks appended.
  [[nodiscard]] static std::string AppendMissingIds(std::string local, std::string_view cloudList);

  // Texts that go with a share.
  [[nodiscard]] static std::string GetGameTitle();
  [[nodiscard]] static std::string GetStoreUrl(int unused);

 protected:
  void OnWake() override;
  void OnUpdate() override;
};

}  // namespace vandrel
