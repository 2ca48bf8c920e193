#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/services/GameServices.h"

namespace vandrel {

// The game-services dispatcher of a scene: signs the player in when it starts and forwards score
// reports to the service of the platform it runs on.
class GlobalMarketHelper : public Component {
 public:
  // The build's board and achievement ids unless the scene sets others.
  GlobalMarketHelper();

  // Platform board id of each board number, and the achievement ids (scene values).
  std::vector<std::string> leaderboardIds;
  std::vector<std::string> achievementIds;

  // The component that woke last.
  static Ref<GlobalMarketHelper> instance;
  // A ServicesMode, set by the start of a dispatcher; state of the run.
  [[nodiscard]] static int& servicesMode();

  static void ReportScore(int board, int score);
  static void ShowLeaderboards();
  [[nodiscard]] static std::string GetLeaderboardId(int board);
  // "k4." + "l." + board.
  [[nodiscard]] static std::string FallbackLeaderboardId(int board);
  [[nodiscard]] static std::string GetCloudString(const std::string& key);
  static void SetCloudString(const std::string& key, const std::string& value);

  // Achievements: progress (100 unlocks) for an achievement number, and a listing in the log.
  static void ReportAchievement(int achievement, double progress);
  static void UnlockAchievement(int achievement);
  static void LoadAchievements();
  // One log line per achievement: id, progress, completion and the date of its last report.
  static void LogAchievements(std::vector<AchievementState> achievements);
  [[nodiscard]] static bool IsSignedIn();
  [[nodiscard]] static std::string GetAchievementId(int achievement);
  // "k4." + "a." + achievement.
  [[nodiscard]] static std::string FallbackAchievementId(int achievement);

 protected:
  void OnWake() override;
  void OnStart() override;
};

}  // namespace vandrel
