#pragma once

#include <string>

namespace vandrel {

// Game services on Android: Google Play Games behind the platform's game-services interface.
class GooglePlayGamesService {
 public:
  static constexpr const char* availabilityClass = "com.google.android.gms.common.GoogleApiAvailability";

  // Set by a successful sign-in and never cleared; state of the run.
  [[nodiscard]] static bool& signedIn();

  static void SignIn();
  [[nodiscard]] static bool IsPlayServicesAvailable();
  static void OnAuthenticated(bool ok);
  static void ReportScore(int board, int score);
  static void OnScoreReported(bool ok);

  [[nodiscard]] static std::string GetCloudString(const std::string& key);
  static void SetCloudString(const std::string& key, const std::string& value);

  static void ReportAchievement(int achievement, double progress);
  static void UnlockAchievement(int achievement) { ReportAchievement(achievement, 100.0); }
  static void LoadAchievements();
  [[nodiscard]] static bool IsSignedIn() { return signedIn(); }
};

}  // namespace vandrel
