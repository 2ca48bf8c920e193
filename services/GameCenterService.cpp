/*
 * Passes sign-in, scores and achievements to the platform's game services, with one flag deciding
 * whether reports are sent. SignIn sets the flag directly or through OnAuthenticated; until then,
 * reports are dropped rather than queued. The flag lives in a module of the current World.
 */
#include "services/GameCenterService.h"

#include <cstdint>

#include "platform/core/World.h"
#include "platform/services/PlatformServices.h"
#include "services/GlobalMarketHelper.h"

namespace vandrel {

namespace {

struct GameCenterState final : WorldModule {
  explicit GameCenterState(World& /*w*/) {}
  bool signedIn = false;
};

}  // namespace

// Returns a reference, so it serves as getter and setter. Fetch it anew each time, as the current
// World may have changed.
bool& GameCenterService::signedIn() { return World::Current().GetModule<GameCenterState>().signedIn; }

void GameCenterService::SignIn() {
  GameServices& games = PlatformServices::Games();
  if (games.IsLocalUserAuthenticated()) {
    signedIn() = true;
  } else {
    games.AuthenticateLocalUser([](bool ok) { OnAuthenticated(ok); });
  }
}

// A failure leaves the flag alone, so a failed later attempt does not undo an earlier success.
void GameCenterService::OnAuthenticated(bool ok) {
  if (ok) signedIn() = true;
}

void GameCenterService::ReportScore(int board, int score) {
  if (!signedIn()) return;
  PlatformServices::Games().ReportScore(static_cast<std::int64_t>(score), GetLeaderboardId(board),
                                        [](bool ok) { OnScoreReported(ok); });
}

void GameCenterService::OnScoreReported(bool /*ok*/) {}

std::string GameCenterService::GetLeaderboardId(int board) { return GlobalMarketHelper::FallbackLeaderboardId(board); }

std::string GameCenterService::GetCloudString(const std::string& /*key*/) { return {}; }

// Discards the value, so GetCloudString still gives an empty string afterwards.
void GameCenterService::SetCloudString(const std::string& /*key*/, const std::string& /*value*/) {}

void GameCenterService::ReportAchievement(int achievement, double progress) {
  if (!signedIn()) return;
  PlatformServices::Games().ReportProgress(GlobalMarketHelper::FallbackAchievementId(achievement), progress,
                                           [](bool) {});
}

// Unlike the reports, this request does not depend on the flag.
void GameCenterService::LoadAchievements() {
  PlatformServices::Games().LoadAchievements(&GlobalMarketHelper::LogAchievements);
}

}  // namespace vandrel
