/*
 * Runs GlobalMarketHelper against fake game services and a fake Android bridge, to pin down which
 * backend each platform gets, when it signs in and which ids its reports carry. Start builds a
 * fresh world for one platform, installs the fakes, creates the helper and steps until the sign-in
 * answer is in. The static report calls then go to the service of the chosen mode, which passes
 * them on only after a sign-in, and the tests read what the fakes recorded. The mode is static
 * state shared by all helpers.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/services/PlatformServices.h"
#include "platform/services/fakes/FakeAndroidBridge.h"
#include "platform/services/fakes/FakeGameServices.h"
#include "services/GameCenterService.h"
#include "services/GlobalMarketHelper.h"
#include "services/GooglePlayGamesService.h"
#include "services/Leaderboard.h"
#include "services/ServicesMode.h"
#include "support/WorldFixture.h"
#include "vandrel/BuildSettings.h"

namespace vandrel {
namespace {

class GameServicesTest : public test::WorldFixture {
 protected:
  // A device of `platform`; on Android, `playServices` is the availability check's answer (none: no answer).
  void Start(RuntimePlatform platform, std::optional<int> playServices = 0, bool alreadySignedIn = false) {
    settings().platform = platform;
    Restart();
    // New fakes on each Start mean that their records begin empty, so a test may call Start
    // several times and count from zero.
    games = std::make_shared<FakeGameServices>();
    games->authenticated = alreadySignedIn;
    android = std::make_shared<FakeAndroidBridge>();
    if (playServices) android->Answer("isGooglePlayServicesAvailable", *playServices);
    world().GetModule<PlatformServices>().SetGames(games);
    world().GetModule<PlatformServices>().SetAndroid(android);
    helper = Object::Create("Market")->AddComponent<GlobalMarketHelper>();
    // Set before the first Step and over the build's own ids. Two entries for three boards leave
    // the third to the fallback id.
    helper->leaderboardIds = {"best", "level"};
    Step(2);  // the start, then the posted sign-in answer
  }
  // The score is 100 plus the board number, so a report can be matched to its board: board 2 sends
  // 102.
  void ReportAll() {
    for (int board : {Leaderboard::BestScore, Leaderboard::LevelReached, Leaderboard::TotalLevels})
      GlobalMarketHelper::ReportScore(board, 100 + board);
    Step();
  }
  // Ids in the order they were reported, so that one comparison covers both the ids and their
  // order.
  [[nodiscard]] std::vector<std::string> Boards() const {
    std::vector<std::string> ids;
    for (const auto& r : games->reports) ids.push_back(r.boardId);
    return ids;
  }

  std::shared_ptr<FakeGameServices> games;
  std::shared_ptr<FakeAndroidBridge> android;
  // The component made by the latest Start; null in a test that builds its world by hand.
  GlobalMarketHelper* helper = nullptr;
};

// The backend must be activated before the sign-in request, hence the comparison of the whole call
// list. Boards 0 and 1 use the scene's ids; board 2 has no entry and becomes "k4.l.2".
TEST_F(GameServicesTest, AndroidWithPlayServicesActivatesSignsInAndReportsToTheSceneIds) {
  Start(RuntimePlatform::Android);
  EXPECT_EQ(GlobalMarketHelper::servicesMode(), ServicesMode::GooglePlayGames);
  EXPECT_EQ(games->activations, (std::vector<GameServicesBackend>{GameServicesBackend::GooglePlayGames}));
  EXPECT_EQ(games->calls, (std::vector<std::string>{"ActivateBackend", "AuthenticateLocalUser"}));
  EXPECT_TRUE(GooglePlayGamesService::signedIn());
  ReportAll();
  EXPECT_EQ(Boards(), (std::vector<std::string>{"best", "level", "k4.l.2"}));
  EXPECT_EQ(games->reports[2].score, 102);
}

// When the user is already authenticated, the flag is set without another sign-in request.
TEST_F(GameServicesTest, AndroidAlreadyAuthenticatedOnlySetsTheFlag) {
  Start(RuntimePlatform::Android, 0, true);
  EXPECT_EQ(games->CountOf("AuthenticateLocalUser"), 0);
  EXPECT_TRUE(GooglePlayGamesService::signedIn());
}

// The check passes with 0; an answer of 2 and no answer at all are both refusals. The mode is
// still GooglePlayGames, so the mode alone does not tell whether reports will go out.
TEST_F(GameServicesTest, AndroidWithoutUsablePlayServicesSkipsEverythingButTheLeaderboardScreen) {
  for (std::optional<int> answer : {std::optional<int>(2), std::optional<int>()}) {
    Start(RuntimePlatform::Android, answer);
    EXPECT_EQ(GlobalMarketHelper::servicesMode(), ServicesMode::GooglePlayGames);
    EXPECT_TRUE(games->activations.empty());
    EXPECT_EQ(games->CountOf("AuthenticateLocalUser"), 0);
    EXPECT_FALSE(GooglePlayGamesService::signedIn());
    ReportAll();
    EXPECT_TRUE(games->reports.empty());
    GlobalMarketHelper::ShowLeaderboards();
    EXPECT_EQ(games->CountOf("ShowLeaderboards"), 1);
  }
}

// Written out instead of using Start, because the fake must be told to refuse before the helper
// starts. One attempt is made and not repeated within the two frames.
TEST_F(GameServicesTest, FailedSignInLeavesTheFlagAndSkipsReports) {
  settings().platform = RuntimePlatform::IPhone;
  Restart();
  games = std::make_shared<FakeGameServices>();
  games->authenticateSucceeds = false;
  world().GetModule<PlatformServices>().SetGames(games);
  Object::Create("Market")->AddComponent<GlobalMarketHelper>();
  Step(2);
  EXPECT_EQ(games->CountOf("AuthenticateLocalUser"), 1);
  EXPECT_FALSE(GameCenterService::signedIn());
  ReportAll();
  EXPECT_TRUE(games->reports.empty());
}

// The scene's "best" and "level" are ignored here: each board gets the prefix and its number. A
// cloud string that was just set also reads back as empty.
TEST_F(GameServicesTest, AppleReportsToTheFallbackIdsWhateverTheSceneHolds) {
  for (RuntimePlatform p : {RuntimePlatform::IPhone, RuntimePlatform::MacOS}) {
    Start(p);
    EXPECT_EQ(GlobalMarketHelper::servicesMode(), ServicesMode::GameCenter);
    EXPECT_TRUE(games->activations.empty());
    EXPECT_TRUE(GameCenterService::signedIn());
    ReportAll();
    EXPECT_EQ(Boards(), (std::vector<std::string>{"k4.l.0", "k4.l.1", "k4.l.2"}));
    GlobalMarketHelper::SetCloudString("WorldMax", "7");
    EXPECT_EQ(GlobalMarketHelper::GetCloudString("WorldMax"), "");
  }
}

// With mode None neither the game services nor the Android bridge is touched at start, yet the
// leaderboard screen can still be opened.
TEST_F(GameServicesTest, EditorAndOtherPlatformsReportNothing) {
  for (RuntimePlatform p : {RuntimePlatform::Editor, RuntimePlatform::Other}) {
    Start(p);
    EXPECT_EQ(GlobalMarketHelper::servicesMode(), ServicesMode::None);
    EXPECT_TRUE(games->calls.empty());
    EXPECT_TRUE(android->calls().empty());
    ReportAll();
    EXPECT_TRUE(games->reports.empty());
    EXPECT_EQ(GlobalMarketHelper::GetCloudString("StickUnlocked"), "");
    GlobalMarketHelper::ShowLeaderboards();
    EXPECT_EQ(games->CountOf("ShowLeaderboards"), 1);
  }
}

TEST_F(GameServicesTest, OtherPlatformKeepsTheModeAnEarlierStartSet) {
  Start(RuntimePlatform::Other);
  // Written by hand through the returned reference to imitate an earlier start. The second helper,
  // on platform Other, must leave it as it is.
  GlobalMarketHelper::servicesMode() = ServicesMode::GameCenter;
  Object::Create("Market 2")->AddComponent<GlobalMarketHelper>();
  Step();
  EXPECT_EQ(GlobalMarketHelper::servicesMode(), ServicesMode::GameCenter);
}

// The newest helper replaces the instance, unlike GlobalHelper, where the first copy wins. An
// index inside the array gives its entry; one outside, including -1, gives the prefix and the
// number.
TEST_F(GameServicesTest, LeaderboardIdsComeFromTheLastWokenDispatcher) {
  Start(RuntimePlatform::Android);
  EXPECT_EQ(GlobalMarketHelper::GetLeaderboardId(1), "level");
  auto* later = Object::Create("Market 2")->AddComponent<GlobalMarketHelper>();
  EXPECT_EQ(GlobalMarketHelper::instance.get(), later);
  // Without scene values the build's ids serve.
  ASSERT_EQ(later->leaderboardIds.size(), BuildSettings::leaderboardIds.size());
  EXPECT_EQ(GlobalMarketHelper::GetLeaderboardId(2), BuildSettings::leaderboardIds[2]);
  later->leaderboardIds.clear();
  EXPECT_EQ(GlobalMarketHelper::GetLeaderboardId(0), "k4.l.0");  // an empty array: every board falls back
  later->leaderboardIds = {""};
  EXPECT_EQ(GlobalMarketHelper::GetLeaderboardId(0), "");  // an empty entry is still the entry
  EXPECT_EQ(GlobalMarketHelper::GetLeaderboardId(-1), "k4.l.-1");
  // The Game Center service does not look at the helper's array: for the same board 0 the
  // dispatcher has just returned the empty entry.
  EXPECT_EQ(GameCenterService::GetLeaderboardId(0), "k4.l.0");
}

// Achievement 0 has an entry and 3 lies past the single one, so it becomes "k4.a.3".
// UnlockAchievement is a progress report of 100 percent.
TEST_F(GameServicesTest, AchievementsReportByIdAndListInTheLog) {
  Start(RuntimePlatform::Android);
  helper->achievementIds = {"first"};
  GlobalMarketHelper::ReportAchievement(0, 40.0);
  GlobalMarketHelper::UnlockAchievement(3);
  ASSERT_EQ(games->progressReports.size(), 2u);
  EXPECT_EQ(games->progressReports[0].achievementId, "first");
  EXPECT_EQ(games->progressReports[0].percent, 40.0);
  EXPECT_EQ(games->progressReports[1].achievementId, "k4.a.3");
  EXPECT_EQ(games->progressReports[1].percent, 100.0);
  EXPECT_TRUE(GlobalMarketHelper::IsSignedIn());

  // The last field is a time in Unix seconds: 0 is logged as "never", and 86400, one day, as
  // 1970-01-02.
  games->achievements = {{"first", 40.0, false, 0}, {"k4.a.3", 100.0, true, 86400}};
  // The capture has to exist before the load, and the Step lets the list arrive before the log is
  // read.
  test::LogCapture log;
  GlobalMarketHelper::LoadAchievements();
  Step();
  EXPECT_TRUE(log.Contains("achievement first: 40"));
  EXPECT_TRUE(log.Contains("not completed, last reported never"));
  EXPECT_TRUE(log.Contains("achievement k4.a.3: 100"));
  EXPECT_TRUE(log.Contains("completed, last reported 1970-01-02 00:00:00 UTC"));
}

// As with the boards, Apple ignores the scene's ids. The second Start brings new fakes, so the
// empty list shows that the editor, which never signs in, sent nothing.
TEST_F(GameServicesTest, AchievementsOnAppleUseFallbackIdsAndNeedASignIn) {
  Start(RuntimePlatform::IPhone, 0);
  helper->achievementIds = {"first"};
  GlobalMarketHelper::ReportAchievement(0, 10.0);
  ASSERT_EQ(games->progressReports.size(), 1u);
  EXPECT_EQ(games->progressReports[0].achievementId, "k4.a.0");
  Start(RuntimePlatform::Editor);
  GlobalMarketHelper::UnlockAchievement(0);
  EXPECT_TRUE(games->progressReports.empty());
  EXPECT_FALSE(GlobalMarketHelper::IsSignedIn());
}

}  // namespace
}  // namespace vandrel
