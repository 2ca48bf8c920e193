/*
 * Signs the player in to Google Play Games and passes scores and achievement progress on to the
 * platform's game-services interface. SignIn has to succeed first, either at once or later through
 * OnAuthenticated, because reports made before the flag is set are dropped and not queued. Board
 * and achievement numbers become platform ids through GlobalMarketHelper.
 */
#include "services/GooglePlayGamesService.h"

#include <cstdint>

#include "platform/core/World.h"
#include "platform/services/PlatformServices.h"
#include "services/GlobalMarketHelper.h"

namespace vandrel {

namespace {

struct GooglePlayGamesState final : WorldModule {
  explicit GooglePlayGamesState(World& /*w*/) {}
  bool signedIn = false;
};

}  // namespace

bool& GooglePlayGamesService::signedIn() { return World::Current().GetModule<GooglePlayGamesState>().signedIn; }

void GooglePlayGamesService::SignIn() {
  // Leaving here keeps the backend inactive and the flag unchanged.
  if (!IsPlayServicesAvailable()) return;
  GameServices& games = PlatformServices::Games();
  games.ActivateBackend(GameServicesBackend::GooglePlayGames);
  // A player who is already authenticated needs no second sign-in; otherwise the flag waits for
  // the callback.
  if (games.IsLocalUserAuthenticated()) {
    signedIn() = true;
  } else {
    games.AuthenticateLocalUser([](bool ok) { OnAuthenticated(ok); });
  }
}

// Asks Google's Java API through the bridge. A missing object or a call without a result counts as
// unavailable; 0 is the API's success code.
bool GooglePlayGamesService::IsPlayServicesAvailable() {
  AndroidBridge& android = PlatformServices::Android();
  const AndroidObject availability = android.Class(availabilityClass).CallStaticObject("getInstance");
  if (!availability) return false;
  const auto result = availability.CallInt("isGooglePlayServicesAvailable", android.CurrentActivity());
  return result && *result == 0;
}

// A failed attempt leaves the flag alone, so it does not undo an earlier success.
void GooglePlayGamesService::OnAuthenticated(bool ok) {
  if (ok) signedIn() = true;
}

void GooglePlayGamesService::ReportScore(int board, int score) {
  if (!signedIn()) return;
  PlatformServices::Games().ReportScore(static_cast<std::int64_t>(score), GlobalMarketHelper::GetLeaderboardId(board),
                                        [](bool ok) { OnScoreReported(ok); });
}

void GooglePlayGamesService::OnScoreReported(bool /*ok*/) {}

// Gives an empty string for every key, as SetCloudString below stores nothing.
std::string GooglePlayGamesService::GetCloudString(const std::string& /*key*/) { return {}; }

void GooglePlayGamesService::SetCloudString(const std::string& /*key*/, const std::string& /*value*/) {}

void GooglePlayGamesService::ReportAchievement(int achievement, double progress) {
  if (!signedIn()) return;
  PlatformServices::Games().ReportProgress(GlobalMarketHelper::GetAchievementId(achievement), progress, [](bool) {});
}

void GooglePlayGamesService::LoadAchievements() {
  PlatformServices::Games().LoadAchievements(&GlobalMarketHelper::LogAchievements);
}

}  // namespace vandrel
