#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/services/GameServices.h"

namespace vandrel {

// Recording game services for tests. Callbacks are posted to the world's queue (they run at the
// next drain); with holdCallbacks they wait until the test completes them.
class FakeGameServices : public GameServices {
 public:
  struct ScoreReport {
    std::int64_t score = 0;
    std::string boardId;
  };

  // Answers.
  bool authenticated = false;  // a successful authenticate sets it, before the callback runs
  std::string userName;
  bool authenticateSucceeds = true;
  bool reportSucceeds = true;
  bool holdCallbacks = false;

  // Calls in order, by name: "AuthenticateLocalUser", "ReportScore", "ShowLeaderboards",
  // "ActivateBackend", "ReportProgress", "LoadAchievements". State queries are only counted.
  std::vector<std::string> calls;
  int stateQueries = 0;
  std::vector<ScoreReport> reports;
  std::vector<GameServicesBackend> activations;
  struct ProgressReport {
    std::string achievementId;
    double percent = 0;
  };
  std::vector<ProgressReport> progressReports;
  // What LoadAchievements answers (posted like the other callbacks).
  std::vector<AchievementState> achievements;

  [[nodiscard]] int CountOf(std::string_view call) const;
  // Posts every held authenticate callback (or report callback) with the given outcome.
  void CompleteAuthentication(bool success);
  void CompleteReports(bool success);
  [[nodiscard]] std::size_t heldCallbacks() const noexcept { return heldAuth_.size() + heldReports_.size(); }

  [[nodiscard]] bool IsLocalUserAuthenticated() override;
  [[nodiscard]] std::string LocalUserName() override;
  void AuthenticateLocalUser(ResultCallback callback) override;
  void ReportScore(std::int64_t score, const std::string& boardId, ResultCallback done) override;
  void ShowLeaderboards() override;
  void ActivateBackend(GameServicesBackend backend) override;
  void ReportProgress(const std::string& achievementId, double percent, ResultCallback done) override;
  void LoadAchievements(AchievementsCallback callback) override;

 private:
  void PostAuthentication(ResultCallback callback, bool success);
  void PostReport(ResultCallback done, bool success);

  std::vector<ResultCallback> heldAuth_;
  std::vector<ResultCallback> heldReports_;
};

}  // namespace vandrel
