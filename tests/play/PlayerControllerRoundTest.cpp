// The round lifecycle: level targets, continue budgets, the score handler, the end of a round with its
// progress save, the continue offer's conditions and the continue itself.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "PlayTestScene.h"
#include "platform/core/Files.h"
#include "platform/core/Object.h"
#include "platform/core/Preferences.h"
#include "platform/services/PlatformServices.h"
#include "platform/services/fakes/FakeAdPlatform.h"
#include "platform/services/fakes/FakeGameServices.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "services/GlobalHelper.h"
#include "services/GlobalMarketHelper.h"
#include "services/GooglePlayGamesService.h"
#include "services/Leaderboard.h"
#include "services/MusicMode.h"
#include "services/ServicesMode.h"
#include "services/SoundManager.h"
#include "services/SoundSetting.h"
#include "support/FakePeerPlay.h"

namespace vandrel::test {
namespace {

// The target climbs to 30 around level 100 and falls back to 5 at 200, so the samples sit on both
// slopes and on 99, 100 and 101 around the top. Printing the level on failure tells which row of
// the table broke.
TEST(LevelTarget, FollowsTheLevelCurve) {
  const std::pair<int, int> table[] = {{1, 5},   {2, 5},    {3, 6},    {10, 9},  {11, 10}, {50, 23},
                                       {99, 30}, {100, 30}, {101, 30}, {150, 24}, {199, 5}, {200, 5}};
  for (auto [level, target] : table) EXPECT_EQ(PlayerController::LevelTarget(level), target) << level;
}

// Fixture for the round tests. The usual order is preferences and LevelWorld first, then Load,
// then StartRound. LevelWorld may also be called between two rounds of a loaded scene, because
// StartRound takes up the stored record again.
class Round : public PlayFixture {
 protected:
  Round() = default;
  explicit Round(WorldSettings s) : PlayFixture(std::move(s)) {}
  // The data directory has to exist before LevelWorld writes a record into it.
  void SetUp() override {
    (void)Files::CreateDirectories(settings().persistentDataPath);
  }
  // A level world with this record, then the scene.
  void LevelWorld(int world, LevelRecord record) {
    Preferences::SetInt("World", world);
    // The path is set before the write below, which is given a world and its counters but no file.
    GlobalHelper::levelDataPath() = Files::Join(settings().persistentDataPath, GlobalHelper::levelDataFileName);
    GlobalHelper::WriteLevelRecord(world, record.level, record.maxLevel, record.attemptsAtMax, true);
  }
  void Load() {
    // Without a grendo template, score and round end are left to the test itself. A test that
    // counts live grendos has to call LoadScene() directly.
    LoadScene([](PlayerController& p) { p.grendoTemplate = nullptr; });
  }
  // EndRound runs up to its first wait inside this call, so the game state is already Over when
  // EndNow returns. The offer and the result screen wait on time and need further Steps.
  void EndNow() { pc().StartTask(pc().EndRound()); }
  // Ten games played and a lost round with score enough: the continue offer is open.
  void LoseWithAnOffer() {
    Preferences::SetInt("playTimes", 10);
    Load();
    StartRoundAndFill();
    // 20 is the lowest score that earns a continue; 19 still earns none.
    scores().AddScore(20);
    EndNow();
    // A step is 0.02 s, so 51 steps make 1.02 s, just past the one second after which the offer
    // opens.
    Steps(51);
    ASSERT_EQ(mc().currentUiState, UiState::ContinueOffer);
    ASSERT_EQ(mc().gameState, GameState::Over);
  }
  [[nodiscard]] std::string Label(const Ref<Text>& t) const { return t ? t->text : "<none>"; }
};

// The record reads level, highest level reached (the frontier), then attempts stored at that
// frontier. cap is the most continues a round can give, step the points needed for each one after
// the first.
struct BudgetCase {
  LevelRecord record;
  int cap;
  float step;
};

TEST_F(Round, ContinueBudgetByLevelAndEarlierAttempts) {
  const BudgetCase cases[] = {
      {{50, 60, 0}, 1, 10000},    // no earlier attempts
      {{50, 50, 10}, 2, 8.8f},    // at the frontier with ten stored attempts
      {{11, 11, 10}, 2, 1},       // target 10: 0.6 * 10 - 5 = 1
      {{100, 150, 0}, 2, 13},     // level 100 alone raises the cap
      {{100, 100, 10}, 3, 6.5f},  // both
      {{200, 201, 0}, 3, 10000},  // target 5 keeps the step
  };
  for (const BudgetCase& c : cases) {
    LevelWorld(1, c.record);
    Load();
    pc().StartRound();
    EXPECT_EQ(PlayerController::level, c.record.level);
    EXPECT_EQ(pc().continueCap, c.cap) << c.record.level;
    EXPECT_FLOAT_EQ(pc().allowanceStep, c.step) << c.record.level;
    mc().gameState = GameState::Over;
  }
}

// Below the frontier the earlier attempts are the rounds started in a row at that level in this run.
TEST_F(Round, AttemptsInARowThisRunRaiseTheCapBelowTheFrontier) {
  // Level 50 lies below the frontier 60, so the attempts counter in the file cannot supply the
  // count and the controller has to keep its own between rounds.
  LevelWorld(1, {50, 60, 0});
  Load();
  std::vector<int> caps;
  for (int i = 0; i < 11; ++i) {
    pc().StartRound();
    caps.push_back(pc().continueCap);
    // StartRound does nothing while a round is running, so the state is put to Over by hand before
    // the next start. The other loops over rounds in these tests do the same.
    mc().gameState = GameState::Over;
  }
  EXPECT_EQ(caps, (std::vector<int>{1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 2}));  // the eleventh has ten before it
  EXPECT_FLOAT_EQ(pc().allowanceStep, 8.8f);
  EXPECT_EQ(GlobalHelper::ReadLevelRecord(1), (LevelRecord{50, 60, 0}));  // nothing counted in the file
  // Another level starts the count over, and coming back does not resume it.
  LevelWorld(1, {51, 60, 0});
  pc().StartRound();
  mc().gameState = GameState::Over;
  LevelWorld(1, {50, 60, 0});
  pc().StartRound();
  EXPECT_EQ(pc().continueCap, 1);
}

// At level 7 of 7 the start itself raises the stored attempts from 2 to 3, before any point is
// made. At level 3 of 7 the counter belongs to another level and stays at 2.
TEST_F(Round, RoundStartCountsAnAttemptAtTheFrontierOnly) {
  LevelWorld(1, {7, 7, 2});
  Load();
  pc().StartRound();
  EXPECT_EQ(GlobalHelper::ReadLevelRecord(1), (LevelRecord{7, 7, 3}));
  EXPECT_EQ(Label(pc().levelLabelText), "01-07");
  EXPECT_EQ(Label(pc().scoreText), "8");  // the points still to make
  EXPECT_EQ(Label(pc().sticksLeftText), "20");
  mc().gameState = GameState::Over;
  LevelWorld(1, {3, 7, 2});
  pc().StartRound();
  EXPECT_EQ(GlobalHelper::ReadLevelRecord(1), (LevelRecord{3, 7, 2}));
}

// The allowance is 1 + floor((score - 5) / step), held at the cap, once the score reaches 20. For
// the cap 1 row that is 1 + floor(17 / 10000) = 1. Its score of 22 also stays one short of level
// 50's target of 23, so the level is not won.
TEST_F(Round, AllowanceFromScore) {
  struct Case {
    int world;
    LevelRecord record;
    int score;
    float allowance;
  };
  // World 0 is endless play, where the level record has no say in the budget.
  const Case cases[] = {
      {1, {100, 100, 10}, 19, 0},  // below 20 points nothing is earned
      {1, {100, 100, 10}, 20, 3},  // cap 3, step 6.5: 1 + floor(15 / 6.5)
      {1, {100, 100, 10}, 40, 3},  // 1 + floor(35 / 6.5) is 6, held at the cap
      {1, {50, 60, 0}, 22, 1},     // cap 1
      {0, {1, 1, 0}, 40, 1},       // endless: one, never more
  };
  for (const Case& c : cases) {
    LevelWorld(c.world, c.record);
    Load();
    pc().StartRound();
    scores().AddScore(c.score);
    EXPECT_FLOAT_EQ(pc().GetContinueAllowance(), c.allowance) << c.record.level << " " << c.score;
    mc().gameState = GameState::Over;
  }
}

// "TotalLevel" is counted up by the round end and recomputed from the records by the cloud merge that
// follows; the stored values here agree with the records, so both give the same count.
TEST_F(Round, WinningLevel200StartsTheWorldOverAndKeeps201) {
  // The total counts the frontier less one: 200 - 1 = 199 before the win and 201 - 1 = 200 after
  // it. Other numbers here would make the round end and the merge disagree.
  Preferences::SetInt("WorldMax", 2);
  Preferences::SetInt("TotalLevel", 199);
  LevelWorld(2, {200, 200, 6});
  Load();
  pc().StartRound();  // an attempt at the frontier: 7
  // Level 200 has target 5, so this reaches it exactly. The win ends the round and saves the
  // progress inside AddScore, which is why the checks follow without a Step.
  scores().AddScore(5);
  EXPECT_EQ(pc().levelWon, 1);
  EXPECT_EQ(mc().gameState, GameState::Over);
  EXPECT_EQ(Preferences::GetInt("TotalLevel"), 200);
  EXPECT_EQ(PlayerController::maxLevel, 201);
  // Play goes back to level 1 while the frontier moves on to 201. The 7 attempts survive because
  // level 1 is not the frontier.
  EXPECT_EQ(GlobalHelper::ReadLevelRecord(2), (LevelRecord{1, 201, 7}));
  EXPECT_EQ(Files::ReadText(pc().levelWorldFile).value_or("<missing>"), "");
  Steps(76);
  EXPECT_EQ(mc().currentUiState, UiState::Result);  // a won level never offers a continue
}

// Winning level 9 with the frontier at 10 moves play up to 10 but opens nothing new, so the total
// stays at 10 - 1 = 9. The 4 stored attempts are dropped as play arrives at the frontier.
TEST_F(Round, WinningBelowTheFrontierLeavesTheTotalAndClearsAttemptsOnReachingIt) {
  Preferences::SetInt("WorldMax", 1);
  Preferences::SetInt("TotalLevel", 9);
  LevelWorld(1, {9, 10, 4});
  Load();
  pc().StartRound();
  scores().AddScore(PlayerController::targetScore);
  EXPECT_EQ(Preferences::GetInt("TotalLevel"), 9);
  EXPECT_EQ(GlobalHelper::ReadLevelRecord(1), (LevelRecord{10, 10, 0}));
}

TEST_F(Round, NextRoundAfterAWinStartsUnwonOnTheRoundPanelsAndItsLossWritesNoProgress) {
  LevelWorld(1, {9, 10, 4});
  Load();
  pc().StartRound();
  scores().AddScore(PlayerController::targetScore);
  ASSERT_EQ(GlobalHelper::ReadLevelRecord(1), (LevelRecord{10, 10, 0}));
  // Long enough for the result screen to open, so the next start has a screen to close and panels
  // to switch back.
  Steps(100);
  // Set by hand so that the check below proves that StartRound clears it.
  mc().restartReady = 1;
  pc().StartRound();
  EXPECT_EQ(pc().levelWon, 0);
  EXPECT_EQ(mc().restartReady, 0);
  // -1 means that no screen is open.
  EXPECT_EQ(mc().currentUiState, -1);
  EXPECT_TRUE(mc().panels[0]->activeSelf());
  EXPECT_TRUE(mc().panels[2]->activeSelf());
  EXPECT_FALSE(mc().panels[4]->activeSelf());
  EndNow();
  // The single attempt was counted by the start at the frontier. The loss adds nothing and leaves
  // both level numbers at 10.
  EXPECT_EQ(GlobalHelper::ReadLevelRecord(1), (LevelRecord{10, 10, 1}));
}

// Level 1 asks for 5 points, so 20 in one go leave 5 - 20 = -15 on the label. The win depends on
// reaching the target, not on hitting it exactly.
TEST_F(Round, AKillCanTakeTheRemainingPointsBelowZero) {
  LevelWorld(1, {1, 1, 0});
  Load();
  pc().StartRound();
  scores().AddScore(20);
  EXPECT_EQ(Label(pc().scoreText), "-15");
  EXPECT_EQ(pc().levelWon, 1);
}

// The score of 3 is added before the second start because a start that went through would also be
// seen by its loss. The sequence number and the list of figures show that no new figures were
// handed out.
TEST_F(Round, SecondStartWhileRunningChangesNothing) {
  Load();
  StartRoundAndFill();
  Steps(30);
  const int seq = pc().nextStickSeq();
  const auto before = Figures();
  scores().AddScore(3);
  pc().StartRound();
  EXPECT_EQ(pc().nextStickSeq(), seq);
  EXPECT_EQ(Figures(), before);
  EXPECT_EQ(scores().GetScore(), 3);
}

TEST_F(Round, SecondEndInTheSameRoundDoesNothing) {
  Load();
  StartRoundAndFill();
  EndNow();
  ASSERT_EQ(mc().gameState, GameState::Over);
  Steps(100);
  ASSERT_EQ(mc().currentUiState, UiState::Result);
  pc().ContinueRound();  // running again, then left
  mc().gameState = GameState::Over;
  // The button serves as a marker: it must still be showing after the ignored end. The 100 steps
  // that follow are more than the 75 after which a real end would have opened the result.
  pc().hintButton->gameObject()->SetActive(true);
  EndNow();  // no round running: two idle frames and nothing else
  Steps(100);
  EXPECT_EQ(mc().currentUiState, -1);
  EXPECT_TRUE(pc().hintButton->gameObject()->activeSelf());
}

// One set of conditions for the offer. It needs enough games played, an allowance earned by score,
// and a way to pay, which is either an available video or coins.
struct OfferCase {
  const char* what;  // also the case's name, in camel case
  int playTimes;
  int score;
  const char* unlocked;
  int coins;
  bool video;
  bool offer;
};

class Offers : public Round, public ::testing::WithParamInterface<OfferCase> {};

TEST_P(Offers, LostRoundOpensTheOfferAfterOneSecondOrTheResultAfterOneAndAHalf) {
  const OfferCase& c = GetParam();
  auto ads = std::make_shared<FakeAdPlatform>();
  ads->available = c.video;
  PlatformServices::Current().SetAds(ads);
  Preferences::SetInt("playTimes", c.playTimes);
  Preferences::SetString("StickUnlocked", c.unlocked);
  Load();
  pc().StartRound();
  Step();
  scores().AddScore(c.score);
  // The coin count lives both in the preferences and in a cache, so the two are set together and
  // cannot disagree.
  Preferences::SetInt("COINS", c.coins);
  GlobalHelper::coinsCache() = c.coins;
  // The owned characters are a list with a comma on each side: ",0," has 3 characters and names
  // one, ",0,3," has 5 and names two. A length above 3 therefore means more than one owned
  // character, which paying with coins requires besides the 15 coins.
  EXPECT_EQ(pc().CanPayContinueWithCoins(), c.coins >= 15 && std::string(c.unlocked).size() > 3) << c.what;
  EndNow();
  // 49 steps are 0.98 s, just short of the offer. The two steps below bring 1.02 s, and the last
  // 25 bring 1.52 s for the result, so both delays are bracketed closely.
  Steps(49);
  EXPECT_EQ(mc().currentUiState, -1) << c.what;
  Steps(2);  // 1 s
  if (c.offer) {
    EXPECT_EQ(mc().currentUiState, UiState::ContinueOffer) << c.what;
    return;
  }
  EXPECT_EQ(mc().currentUiState, -1) << c.what;
  Steps(25);  // 1.5 s
  EXPECT_EQ(mc().currentUiState, UiState::Result) << c.what;
}

// FewGames and NoAllowanceYet each change one value of the Video row, so a refusal points at that
// condition. CoinsWithOneCharacter has far more than 15 coins and is still refused. The names
// become part of the test names, where googletest allows no spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(
    Conditions, Offers,
    ::testing::Values(OfferCase{"Video", 10, 20, ",0,", 0, true, true},
                      OfferCase{"CoinsWithTwoCharacters", 10, 20, ",0,3,", 15, false, true},
                      OfferCase{"CoinsWithOneCharacter", 10, 20, ",0,", 100, false, false},
                      OfferCase{"FewGames", 5, 20, ",0,", 0, true, false},
                      OfferCase{"NoAllowanceYet", 10, 19, ",0,", 0, true, false}),
    [](const ::testing::TestParamInfo<OfferCase>& info) { return std::string(info.param.what); });

class EditorRound : public Round {
 protected:
  EditorRound() : Round(Editor()) {}
  // Static because it is called to build the argument for the base constructor, before the fixture
  // object itself exists.
  static WorldSettings Editor() {
    WorldSettings s;
    s.platform = RuntimePlatform::Editor;
    return s;
  }
};

// The test installs no ad platform and sets no coins, so the offer rests on the Editor platform
// alone.
TEST_F(EditorRound, AlwaysHasAVideoToOffer) {
  Preferences::SetInt("playTimes", 10);
  Load();
  pc().StartRound();
  scores().AddScore(20);
  EndNow();
  Steps(51);
  EXPECT_EQ(mc().currentUiState, UiState::ContinueOffer);
}

// bestPower holds one more than the scoring figure's power, and the returning figures get half of
// the power without that one, rounded down: 8 gives best 9 and figures of 4, 11 gives best 12 and
// figures of 5. The odd power matters, since half of 12 would be 6.
TEST_F(Round, ContinueGivesTwentyFiguresWithHalfTheBestPower) {
  for (auto [scorerPower, expected] : {std::pair{8, 4}, std::pair{11, 5}}) {
    Load();
    StartRoundAndFill();
    Steps(10);
    // The power has to be set before the tap that sends the figure off. The steps after it leave
    // time for the figure to score, and the bestPower assertion confirms that it did.
    Figures()[0]->power = scorerPower;
    Tap();
    Steps(13 + 250 + 8 + 40);
    ASSERT_EQ(pc().bestPower(), scorerPower + 1);
    EndNow();
    Steps(100);
    ASSERT_TRUE(mc().panels[4]->activeSelf());
    mc().restartReady = 1;
    pc().ContinueRound();
    EXPECT_EQ(mc().gameState, GameState::Running);
    EXPECT_EQ(mc().restartReady, 0);
    EXPECT_EQ(mc().currentUiState, -1);
    EXPECT_TRUE(mc().panels[0]->activeSelf());
    EXPECT_TRUE(mc().panels[2]->activeSelf());
    EXPECT_FALSE(mc().panels[4]->activeSelf());
    EXPECT_EQ(pc().inputState, PlayerController::InputState::Released);
    EXPECT_EQ(pc().sticksLeft, 20);
    EXPECT_EQ(pc().reserve(), 20);
    EXPECT_FLOAT_EQ(pc().GetContinuesUsed(), 1);
    ASSERT_EQ(pc().returningPower().size(), 20u);
    for (size_t i = 0; i < 20; ++i) {
      EXPECT_EQ(pc().returningPower()[i], expected);
      // The returning figures are numbered without gaps, starting at the next free sequence
      // number.
      EXPECT_EQ(pc().returningSeq()[i], pc().nextStickSeq() + static_cast<int>(i));
    }
    EXPECT_EQ(pc().bestPower(), scorerPower + 1);
    mc().gameState = GameState::Over;
  }
}

TEST_F(Round, ContinueRestartsTheIntervalDecayButNotTheSpawnTimer) {
  Load();
  StartRoundAndFill();
  Steps(500);  // 10 s of running play
  EndNow();
  const float timer = pc().grendoSpawnTimer();
  // Guards the check further down: had the interval not shrunk during the 10 s, finding it at its
  // start value after the continue would prove nothing.
  ASSERT_LT(pc().grendoIntervalMax, pc().grendoIntervalStart);
  pc().ContinueRound();
  EXPECT_EQ(pc().grendoIntervalMax, pc().grendoIntervalStart);
  // No step runs between reading the timer and this check, so exact equality holds if
  // ContinueRound leaves the timer alone.
  EXPECT_EQ(pc().grendoSpawnTimer(), timer);
}

// A StickId of -1 asks for a random owned character. None of these lists holds a usable number, so
// the choice has to end at character 0.
TEST_F(Round, RandomCharacterWithEmptyOrDamagedListFallsBackToZero) {
  for (const char* unlocked : {"", ",", ",x,", ",,"}) {
    Preferences::SetInt("StickId", -1);
    Preferences::SetString("StickUnlocked", unlocked);
    Load();
    StartRoundAndFill();
    // Without this check the loop below would pass with no figures at all.
    ASSERT_FALSE(Figures().empty()) << unlocked;
    for (BlockManager* f : Figures()) EXPECT_EQ(ModelName(f), "Stick_0 (Clone)") << unlocked;
    mc().gameState = GameState::Over;
  }
}

TEST_F(Round, MissingCharacterModelFallsBackToModelZero) {
  Preferences::SetInt("StickId", 42);
  Load();
  StartRoundAndFill();
  // The chosen id stays 42; only the model shown is replaced.
  EXPECT_EQ(pc().stickSkin, 42);
  for (BlockManager* f : Figures()) EXPECT_EQ(ModelName(f), "Stick_0 (Clone)");
}

TEST_F(Round, RandomCharacterComesFromTheOwnedOnesAndEachOnceBeforeReshuffling) {
  Preferences::SetInt("StickId", -1);
  Preferences::SetString("StickUnlocked", ",3,5,");
  Load();
  std::vector<int> skins;
  for (int i = 0; i < 4; ++i) skins.push_back(pc().ChooseStickSkin());
  // With two owned characters, each pair of draws uses up one shuffled list, so the two differ
  // within a pair. Draws 1 and 2 are not compared, because a reshuffle lies between them and may
  // bring the same character twice in a row.
  EXPECT_NE(skins[0], skins[1]);
  EXPECT_NE(skins[2], skins[3]);
  for (int s : skins) EXPECT_TRUE(s == 3 || s == 5) << s;
  StartRoundAndFill();
  for (BlockManager* f : Figures()) {
    const std::string model = ModelName(f);
    EXPECT_TRUE(model == "Stick_3 (Clone)" || model == "Stick_5 (Clone)") << model;
  }
}

TEST_F(Round, RandomCharacterWithNoOwnedEntryStoresZero) {
  Preferences::SetInt("StickId", -1);
  Preferences::SetString("StickUnlocked", ",");
  Load();
  EXPECT_EQ(pc().ChooseStickSkin(), 0);
  // The fallback is stored as well, so the -1 that asked for a random character is gone. Reading
  // with -1 as default makes a missing entry fail too.
  EXPECT_EQ(Preferences::GetInt("StickId", -1), 0);
}

TEST_F(Round, StoppedFillerAndSpawnerClearTheirRunningFlags) {
  // Loaded with the grendo template in place, since the end of the test expects two live grendos.
  LoadScene();
  pc().StartRound();
  ASSERT_TRUE(pc().queueFillerRunning());
  ASSERT_TRUE(pc().grendoSpawnerRunning());
  // The tasks are cut off from outside and do not reach their own end, yet their flags must still
  // go down. A flag left up would report a task that no longer exists.
  pc().StopAllTasks();
  Step();  // stopped tasks are let go within the frame
  EXPECT_FALSE(pc().queueFillerRunning());
  EXPECT_FALSE(pc().grendoSpawnerRunning());
  Steps(3);  // the fixed step starts both again
  EXPECT_EQ(Figures().size(), 5u);
  EXPECT_EQ(LiveGrendos().size(), 2u);
}

// The handler is held by ScoreManager and not by the controller, so it could outlive the object it
// reports to. After the destruction a score change must still be counted, but without reaching the
// old controller.
TEST_F(Round, ScoreHandlerGoesBackToTheEmptyOneWhenTheControllerIsDestroyed) {
  Load();
  EXPECT_FALSE(ScoreManager::ScoreChangedIsIgnored());
  pc().StartRound();
  Object::DestroyNow(pc().gameObject());
  EXPECT_TRUE(ScoreManager::ScoreChangedIsIgnored());
  ScoreManager::instance->AddScore(3);
  EXPECT_EQ(ScoreManager::instance->GetScore(), 3);
}

TEST_F(Round, NextSceneInstallsItsOwnScoreHandler) {
  Load();
  // Order matters here: if the old controller reset the handler after the new one had installed
  // its own, points would still be counted but the new label would not follow them.
  Load();  // the first scene's controller goes with its scene, the new one installs itself
  EXPECT_FALSE(ScoreManager::ScoreChangedIsIgnored());
  pc().StartRound();
  scores().AddScore(4);
  // In endless play the label shows the points made, while in a level it shows the points still to
  // make.
  EXPECT_EQ(Label(pc().scoreText), "4");
}

}  // namespace
}  // namespace vandrel::test

namespace vandrel::test {
namespace {

// The whole continue path: a lost round, the offer, a rewarded video, and the round going on.
class VideoContinue : public Round {
 protected:
  // Shared between the fixture and PlatformServices, so a test can still deliver the video's
  // result through it after the round has been started.
  std::shared_ptr<FakeAdPlatform> ads_ = std::make_shared<FakeAdPlatform>();
};

TEST_F(VideoContinue, CompletedVideoOnAndroidContinuesTheRound) {
  ads_->available = true;
  PlatformServices::Current().SetAds(ads_);
  LoseWithAnOffer();
  GlobalHelper::ShowRewardedVideo(0);
  // The result arrives only when the test delivers it, and the round continues within that call,
  // so no Step is needed before the checks.
  ads_->DeliverNow(std::string(AdPlatform::kResultComplete));
  EXPECT_EQ(mc().gameState, GameState::Running);
  EXPECT_EQ(pc().sticksLeft, 20);
  EXPECT_FLOAT_EQ(pc().GetContinuesUsed(), 1);
  EXPECT_EQ(scores().GetScore(), 20);  // the score goes on from where it stood
  // The allowance of one is used: the next loss goes straight to the result.
  EndNow();
  // A video is still available and the score is still 20, so it is the used allowance alone that
  // closes the offer. 76 steps are 1.52 s, just past the result's delay.
  Steps(76);
  EXPECT_EQ(mc().currentUiState, UiState::Result);
}

TEST_F(VideoContinue, VideoLeftBeforeTheEndOpensTheResult) {
  ads_->available = true;
  PlatformServices::Current().SetAds(ads_);
  LoseWithAnOffer();
  GlobalHelper::ShowRewardedVideo(0);
  ads_->DeliverNow(std::string(AdPlatform::kResultIncomplete));
  EXPECT_EQ(mc().gameState, GameState::Over);
  // The result opens as soon as the broken-off video is reported, without another wait.
  EXPECT_EQ(mc().currentUiState, UiState::Result);
}

class EditorVideoContinue : public EditorRound {};

TEST_F(EditorVideoContinue, EditorVideoCompletesAtOnce) {
  // A failed ASSERT inside the helper returns only from the helper. The wrapper ends this test as
  // well, so the video is not shown without an open offer.
  ASSERT_NO_FATAL_FAILURE(LoseWithAnOffer());
  GlobalHelper::ShowRewardedVideo(0);
  EXPECT_EQ(mc().gameState, GameState::Running);
  EXPECT_EQ(pc().reserve(), 20);
}

}  // namespace
}  // namespace vandrel::test

namespace vandrel::test {
namespace {

// The falling side of the curve runs on below zero for levels far outside 1 to 200. Both ends of
// int are tried because signed overflow is undefined behaviour in C++. The lowest value is written
// as a subtraction since 2147483648 does not fit an int.
TEST(LevelTarget, LevelsFromADamagedRecordGiveNoOverflow) {
  EXPECT_LT(PlayerController::LevelTarget(2147483647), 0);
  EXPECT_LT(PlayerController::LevelTarget(-2147483647 - 1), 0);
  EXPECT_EQ(PlayerController::LevelTarget(0), 5);
}

// A start at the frontier normally adds one attempt. At the highest int there is no room for it,
// so the counter has to stand still both in memory and in the file.
TEST_F(Round, TopmostStoredCountersStayWhereTheyAre) {
  Preferences::SetInt("WorldMax", 1);
  LevelWorld(1, {2147483647, 2147483647, 2147483647});
  Load();
  pc().StartRound();
  EXPECT_EQ(PlayerController::attemptsAtMax, 2147483647);
  EXPECT_EQ(GlobalHelper::ReadLevelRecord(1).attemptsAtMax, 2147483647);
}

}  // namespace
}  // namespace vandrel::test

namespace vandrel::test {
namespace {

TEST_F(Round, PeerRoundEndShowsTheMatchResultAndNeverOffersAContinue) {
  FakePeerPlay peer;
  peer.phase = 1;
  peer.won = true;
  // A reference, so the later check reads the count as it stands after the round end.
  const int& banners = peer.banners;
  Preferences::SetInt("playTimes", 10);
  Preferences::SetInt("World", 1);  // a peer round is never a level round
  Load();
  // Peer mode is set before the start, since StartRound then picks the target and label. It
  // overrides the level world chosen above: the target is 0 and the label is blank.
  pc().peerMode = 1;
  StartRoundAndFill();
  EXPECT_EQ(PlayerController::targetScore, 0);
  EXPECT_EQ(pc().levelLabelText->text, " ");
  EXPECT_TRUE(mc().panels[11]->activeSelf());
  scores().AddScore(25);
  EndNow();
  EXPECT_EQ(banners, 1);
  // 25 points lie above the target of 0, yet no level counts as won: a target of 0 means there is
  // none to reach.
  EXPECT_EQ(pc().levelWon, 0);
  Steps(76);
  EXPECT_EQ(mc().currentUiState, UiState::Result);
  EXPECT_TRUE(mc().panels[11]->activeSelf());
}

// The stored choice is character 3, the announced one is 5. In phase 5 the start keeps 5; once the
// phase is back at 0, the next start goes by the stored choice again.
TEST_F(Round, PeerRoundKeepsTheAnnouncedCharacterWhileTheMatchRuns) {
  FakePeerPlay peer;
  peer.phase = 5;
  Preferences::SetInt("StickId", 3);
  Load();
  pc().peerMode = 1;
  pc().lastRoundSkin = 5;
  pc().stickSkin = 5;
  pc().StartRound();
  EXPECT_EQ(pc().stickSkin, 5);
  mc().gameState = GameState::Over;
  peer.phase = 0;
  pc().StartRound();
  EXPECT_EQ(pc().stickSkin, 3);
}

}  // namespace
}  // namespace vandrel::test

namespace vandrel::test {
namespace {

TEST_F(Round, ColourThemeMovesOnAfterEachMinuteOfRunningPlay) {
  Load();
  StartRoundAndFill();
  // 2990 steps of 0.02 s are 59.8 s. The tolerance of 0.05 s leaves room for about two steps more
  // or less from filling the queue.
  Steps(2990);
  EXPECT_NEAR(pc().colourTimer, 59.8f, 0.05f);
  mc().gameState = GameState::Over;  // no running play: the timer stands
  Steps(100);
  EXPECT_NEAR(pc().colourTimer, 59.8f, 0.05f);
  mc().gameState = GameState::Running;
  // 11 more steps bring 59.8 + 0.22 = 60.02 s, so the timer passes the minute and starts again
  // near zero.
  Steps(11);
  EXPECT_LT(pc().colourTimer, 0.1f);
}

}  // namespace
}  // namespace vandrel::test

namespace vandrel::test {
namespace {

// The leaderboard reports of a won level: the level always, the total only at the frontier.
TEST_F(Round, WonLevelReportsTheLevelAndAtTheFrontierAlsoTheTotal) {
  auto games = std::make_shared<FakeGameServices>();
  PlatformServices::Current().SetGames(games);
  Preferences::SetInt("WorldMax", 1);
  // 9 agrees with the frontier of 10 less one, so the cloud merge does not shift the total.
  Preferences::SetInt("TotalLevel", 9);
  LevelWorld(1, {9, 10, 4});
  Load();
  GlobalMarketHelper::servicesMode() = ServicesMode::GooglePlayGames;
  GooglePlayGamesService::signedIn() = true;
  // Hands over the reports so far and empties the list, so each check sees only what came in since
  // the last one.
  auto reports = [&games] {
    std::vector<std::pair<std::string, std::int64_t>> out;
    for (const auto& r : games->reports) out.emplace_back(r.boardId, r.score);
    games->reports.clear();
    return out;
  };
  const std::string levelBoard = GlobalMarketHelper::GetLeaderboardId(Leaderboard::LevelReached);
  const std::string totalBoard = GlobalMarketHelper::GetLeaderboardId(Leaderboard::TotalLevels);

  pc().StartRound();
  scores().AddScore(PlayerController::targetScore);  // level 9, below the frontier 10
  EXPECT_EQ(reports(), (std::vector<std::pair<std::string, std::int64_t>>{{levelBoard, 9}}));
  Steps(100);  // the result screen, which reports the best score of its own
  (void)reports();

  pc().StartRound();  // level 10, the frontier
  scores().AddScore(PlayerController::targetScore);
  // The vectors compare in order, so the total has to be reported before the level. Winning at the
  // frontier raised it from 9 to 10.
  EXPECT_EQ(reports(), (std::vector<std::pair<std::string, std::int64_t>>{{totalBoard, 10}, {levelBoard, 10}}));
  EXPECT_EQ(Preferences::GetInt("TotalLevel"), 10);
}

}  // namespace
}  // namespace vandrel::test

namespace vandrel::test {
namespace {

// The round's music: the round track from each start in its own mode, paused for the continue offer,
// resumed by the continue, stopped at the result; one track through menus and rounds otherwise.
TEST_F(Round, RoundMusicFollowsTheRound) {
  auto ads = std::make_shared<FakeAdPlatform>();
  ads->available = true;
  PlatformServices::Current().SetAds(ads);
  Preferences::SetInt("playTimes", 10);
  Load();
  SoundManager* sm = AddMusicManager();
  auto playing = [sm] { return PlayingTrack(*sm); };
  sm->soundSetting = SoundSetting::AllOn;

  sm->musicMode = MusicMode::RoundTrack;
  // The menu track plays first, so the check after the start proves a change of track and not just
  // that something plays.
  sm->PlayMusic(sm->menuMusic, true);
  StartRoundAndFill();
  EXPECT_EQ(playing(), "round");
  scores().AddScore(20);
  EndNow();  // the continue offer follows
  EXPECT_EQ(playing(), "");
  Steps(51);
  ASSERT_EQ(mc().currentUiState, UiState::ContinueOffer);
  pc().ContinueRound();
  EXPECT_EQ(playing(), "round");
  EndNow();  // the continue is used: the result follows
  EXPECT_EQ(playing(), "");
  Steps(100);

  sm->musicMode = MusicMode::SingleTrack;
  // With nothing playing, a start in this mode brings up the menu track. The second start below
  // finds the game track playing and keeps it.
  sm->StopMusic();
  pc().StartRound();
  EXPECT_EQ(playing(), "menu");
  mc().gameState = GameState::Over;
  sm->PlayMusic(sm->gameMusic, true);
  pc().StartRound();
  EXPECT_EQ(playing(), "round");  // what plays is left alone

  // Either switch is enough to keep a round silent: the mode being off, or the player's setting
  // excluding music.
  for (auto [mode, setting] : {std::pair{MusicMode::Off, SoundSetting::AllOn},
                               std::pair{MusicMode::RoundTrack, SoundSetting::MusicOff}}) {
    mc().gameState = GameState::Over;
    sm->StopMusic();
    sm->musicMode = mode;
    sm->soundSetting = setting;
    pc().StartRound();
    EXPECT_EQ(playing(), "") << mode << " " << setting;
  }
}

}  // namespace
}  // namespace vandrel::test

namespace vandrel::test {
namespace {

TEST_F(Round, ASecondControllerRemovesItselfAndALostInstanceIsTakenBack) {
  Load();
  PlayerController* first = &pc();
  Ref<Object> copy(Object::Create("Copy"));
  copy->AddComponent<PlayerController>();
  // The reference turns false because the second controller takes its whole game object down with
  // it while being added.
  EXPECT_FALSE(copy);
  EXPECT_EQ(PlayerController::instance.get(), first);
  // The living controller must notice the lost instance during a step and put itself back, without
  // the scene being loaded again.
  PlayerController::instance = nullptr;
  Step();
  EXPECT_EQ(PlayerController::instance.get(), first);
}

}  // namespace
}  // namespace vandrel::test
