#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/services/PlatformService.h"

namespace vandrel {

// A service that can be made the backend of the game-services interface.
enum class GameServicesBackend { GooglePlayGames };

// One achievement of the local user as the service keeps it.
struct AchievementState {
  std::string id;
  double percentCompleted = 0;
  bool completed = false;
  std::int64_t lastReportedUnixTime = 0;  // 0 when never reported
};

// Local-user sign-in and leaderboards. Calls on the main thread; callbacks arrive on the main thread.
class GameServices : public PlatformService {
 public:
  using ResultCallback = std::function<void(bool success)>;

  [[nodiscard]] virtual bool IsLocalUserAuthenticated() = 0;
  // Empty when nobody is signed in.
  [[nodiscard]] virtual std::string LocalUserName() = 0;
  virtual void AuthenticateLocalUser(ResultCallback callback) = 0;
  virtual void ReportScore(std::int64_t score, const std::string& boardId, ResultCallback done) = 0;
  virtual void ShowLeaderboards() = 0;
  virtual void ActivateBackend(GameServicesBackend backend) = 0;

  // Achievements: progress in percent (100 unlocks), and the local user's list. A service without
  // achievements ignores both.
  using AchievementsCallback = std::function<void(std::vector<AchievementState> achievements)>;
  virtual void ReportProgress(const std::string& /*achievementId*/, double /*percent*/, ResultCallback /*done*/) {}
  virtual void LoadAchievements(AchievementsCallback /*callback*/) {}
};

}  // namespace vandrel
