/*
 * Routes scores, achievements and cloud strings to one game service, chosen once by platform when
 * the component starts. The choice lives in a module of the current World, so the static methods
 * work without a component; until OnStart has run it is None, and reports are dropped. The
 * component itself contributes the id tables: the services call back into GetLeaderboardId and
 * GetAchievementId to turn game numbers into platform ids. Loaded achievements come back through
 * LogAchievements.
 */
#include "services/GlobalMarketHelper.h"

#include <ctime>
#include <string>
#include <vector>

#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/services/PlatformServices.h"
#include "services/GameCenterService.h"
#include "services/GlobalGameHelper.h"
#include "services/GlobalHelper.h"
#include "services/GooglePlayGamesService.h"
#include "services/ServicesMode.h"
#include "vandrel/BuildSettings.h"

namespace vandrel {

namespace {

// Held per World instead of in a plain static, so the mode belongs to the world that is current
// when it is read.
struct GlobalMarketHelperState final : WorldModule {
  explicit GlobalMarketHelperState(World& /*w*/) {}
  int servicesMode = ServicesMode::None;
};

// A missing table, a negative number or one past the end gives the fallback: with three ids,
// number 2 is the last one looked up and 3 falls back. An entry that is present is returned as it
// is, even when empty.
std::string IdOrFallback(const std::vector<std::string>* ids, int number, const std::string& fallback) {
  if (ids && number >= 0 && static_cast<std::size_t>(number) < ids->size())
    return (*ids)[static_cast<std::size_t>(number)];
  return fallback;
}

}  // namespace

Ref<GlobalMarketHelper> GlobalMarketHelper::instance;

GlobalMarketHelper::GlobalMarketHelper()
    : leaderboardIds(BuildSettings::leaderboardIds.begin(), BuildSettings::leaderboardIds.end()),
      achievementIds(BuildSettings::achievementIds.begin(), BuildSettings::achievementIds.end()) {}

int& GlobalMarketHelper::servicesMode() { return World::Current().GetModule<GlobalMarketHelperState>().servicesMode; }

// A dispatcher that wakes later replaces the earlier one, and id lookups then read the later one's
// tables.
void GlobalMarketHelper::OnWake() { instance = this; }

// The mode records which service to use, not whether sign-in worked; on Android it is set even
// when SignIn gives up, and the service's own flag then drops reports. On a platform that matches
// no branch the mode keeps its previous value.
void GlobalMarketHelper::OnStart() {
  if (Application::isEditor()) {
    servicesMode() = ServicesMode::None;
  } else if (Application::platform() == RuntimePlatform::Android) {
    GooglePlayGamesService::SignIn();
    servicesMode() = ServicesMode::GooglePlayGames;
  } else if (GlobalHelper::IsApplePlatform()) {
    GameCenterService::SignIn();
    servicesMode() = ServicesMode::GameCenter;
  }
}

void GlobalMarketHelper::ReportScore(int board, int score) {
  switch (servicesMode()) {
    case ServicesMode::GooglePlayGames: GooglePlayGamesService::ReportScore(board, score); break;
    case ServicesMode::GameCenter: GameCenterService::ReportScore(board, score); break;
    default: break;
  }
}

// Goes straight to the platform interface, whatever the services mode is.
void GlobalMarketHelper::ShowLeaderboards() { PlatformServices::Games().ShowLeaderboards(); }

// The "l." and "a." parts keep board 1 and achievement 1 from sharing an id.
std::string GlobalMarketHelper::FallbackLeaderboardId(int board) {
  return std::string(GlobalGameHelper::idPrefix) + "l." + std::to_string(board);
}

std::string GlobalMarketHelper::FallbackAchievementId(int achievement) {
  return std::string(GlobalGameHelper::idPrefix) + "a." + std::to_string(achievement);
}

// Without a live dispatcher there is no table, so the made-up id is the best there is.
std::string GlobalMarketHelper::GetLeaderboardId(int board) {
  const GlobalMarketHelper* helper = instance.get();
  return IdOrFallback(helper ? &helper->leaderboardIds : nullptr, board, FallbackLeaderboardId(board));
}

std::string GlobalMarketHelper::GetAchievementId(int achievement) {
  const GlobalMarketHelper* helper = instance.get();
  return IdOrFallback(helper ? &helper->achievementIds : nullptr, achievement, FallbackAchievementId(achievement));
}

// Cloud strings exist only under Game Center; in the other modes a read gives an empty string and
// a write is dropped.
std::string GlobalMarketHelper::GetCloudString(const std::string& key) {
  if (servicesMode() == ServicesMode::GameCenter) return GameCenterService::GetCloudString(key);
  return {};
}

void GlobalMarketHelper::SetCloudString(const std::string& key, const std::string& value) {
  if (servicesMode() == ServicesMode::GameCenter) GameCenterService::SetCloudString(key, value);
}

void GlobalMarketHelper::ReportAchievement(int achievement, double progress) {
  switch (servicesMode()) {
    case ServicesMode::GooglePlayGames: GooglePlayGamesService::ReportAchievement(achievement, progress); break;
    case ServicesMode::GameCenter: GameCenterService::ReportAchievement(achievement, progress); break;
    default: break;
  }
}

void GlobalMarketHelper::UnlockAchievement(int achievement) { ReportAchievement(achievement, 100.0); }

void GlobalMarketHelper::LoadAchievements() {
  switch (servicesMode()) {
    case ServicesMode::GooglePlayGames: GooglePlayGamesService::LoadAchievements(); break;
    case ServicesMode::GameCenter: GameCenterService::LoadAchievements(); break;
    default: break;
  }
}

// Has the shape of the achievement-loading callback, to which GooglePlayGamesService passes it
// directly.
void GlobalMarketHelper::LogAchievements(std::vector<AchievementState> achievements) {
  for (const AchievementState& a : achievements) {
    std::string date = "never";
    // Zero or a negative time counts as never reported. The text also stays "never" if the
    // conversion or the formatting fails.
    if (a.lastReportedUnixTime > 0) {
      const auto t = static_cast<std::time_t>(a.lastReportedUnixTime);
      std::tm utc{};
      char text[32] = {};
      // With a four-digit year the text takes 23 characters plus the terminator, which fits the 32
      // bytes; 86400 gives "1970-01-02 00:00:00 UTC". gmtime_r fills the local struct, so no
      // static buffer is shared.
      if (gmtime_r(&t, &utc) && std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S UTC", &utc) > 0) date = text;
    }
    Log::Info("achievement " + a.id + ": " + std::to_string(a.percentCompleted) + "% " +
              (a.completed ? "completed" : "not completed") + ", last reported " + date);
  }
}

bool GlobalMarketHelper::IsSignedIn() {
  switch (servicesMode()) {
    case ServicesMode::GooglePlayGames: return GooglePlayGamesService::IsSignedIn();
    case ServicesMode::GameCenter: return GameCenterService::IsSignedIn();
    default: return false;
  }
}

}  // namespace vandrel
