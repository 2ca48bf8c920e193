#pragma once

#include <string>

namespace vandrel {

// Game services on the iPhone and macOS players. No cloud store is reached: reads give "".
class GameCenterService {
 public:
  // Set by a successful sign-in and never cleared; state of the run.
  [[nodiscard]] static bool& signedIn();

  static void SignIn();
  static void OnAuthenticated(bool ok);
  static void ReportScore(int board, int score);
  static void OnScoreReported(bool ok);
  // Always the made-up id: "k4." + "l." + board.
  [[nodiscard]] static std::string GetLeaderboardId(int board);
  [[nodiscard]] static std::string GetCloudString(const std::string& key);
  static void SetCloudString(const std::string& key, const std::string& value);

  static void ReportAchievement(int achievement, double progress);
  static void UnlockAchievement(int achievement) { ReportAchievement(achievement, 100.0); }
  static void LoadAchievements();
  [[nodiscard]] static bool IsSignedIn() { return signedIn(); }
};

}  // namespace vandrel
