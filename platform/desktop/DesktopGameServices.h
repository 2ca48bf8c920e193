#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "platform/services/GameServices.h"

namespace vandrel {

// Game services of the simulated phone: sign-in always succeeds as the desktop user; reported scores
// go into "Leaderboards.txt" in the data folder (the best score of each board, one "board<TAB>score"
// line each) and the leaderboard screen is an overlay listing them.
class DesktopGameServices final : public GameServices {
 public:
  static constexpr const char* kFileName = "Leaderboards.txt";

  explicit DesktopGameServices(std::string dataFolder, std::string userName = {});

  [[nodiscard]] bool IsLocalUserAuthenticated() override { return signedIn_; }
  [[nodiscard]] std::string LocalUserName() override { return signedIn_ ? userName_ : std::string(); }
  void AuthenticateLocalUser(ResultCallback callback) override;
  void ReportScore(std::int64_t score, const std::string& boardId, ResultCallback done) override;
  void ShowLeaderboards() override;
  void ActivateBackend(GameServicesBackend backend) override;

  // The best score of each board as stored in the data folder (unreadable lines are skipped).
  [[nodiscard]] std::map<std::string, std::int64_t> StoredScores() const;
  // The same, or none when the file is there but cannot be read.
  [[nodiscard]] std::optional<std::map<std::string, std::int64_t>> ReadScores() const;
  [[nodiscard]] std::string filePath() const;
  [[nodiscard]] bool backendActive() const noexcept { return backendActive_; }

 private:
  void Post(ResultCallback cb, bool ok);

  std::string dataFolder_;
  std::string userName_;
  bool signedIn_ = false;
  bool backendActive_ = false;
};

}  // namespace vandrel
