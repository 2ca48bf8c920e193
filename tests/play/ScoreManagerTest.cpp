// The score keeper: round score, stored high score and the best since launch.
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Preferences.h"
#include "play/ScoreManager.h"
#include "support/WorldFixture.h"

namespace vandrel::test {
namespace {

// A fixture that plays the part of app launches: Launch makes a keeper, Restart ends that run, and
// the stored preferences carry over from one to the next.
class ScoreKeeper : public WorldFixture {
 protected:
  // The frame stepped here runs before the static instance is read. The reference belongs to the
  // current run, so after a Restart a test calls Launch again.
  ScoreManager& Launch() {
    Object::Create("ScoreManager")->AddComponent<ScoreManager>();
    Step();
    return *ScoreManager::instance.get();
  }
  // The handler is static, so a lambda that captures a test's locals by reference must not stay in
  // it once the test ends.
  void TearDown() override { ScoreManager::ResetScoreChangedHandler(); }
  // Reads the stored high score as a relaunch would: from the file.
  int StoredOnDisk() {
    // The default of -1 tells a key that was never saved from a stored 0.
    Restart();
    return Preferences::GetInt("HIGHSCORE", -1);
  }
};

TEST_F(ScoreKeeper, FirstLaunchStoresEveryNewRecordAtOnce) {
  ScoreManager& sm = Launch();
  std::vector<int> stored;
  for (int i = 0; i < 3; ++i) {
    sm.AddScore(1);
    // Read after each point with no frame in between, so the record must be stored by AddScore
    // itself.
    stored.push_back(Preferences::GetInt("HIGHSCORE", -1));
  }
  EXPECT_EQ(stored, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(sm.GetHighScoreAtRoundStart(), 0);
  EXPECT_EQ(sm.GetSessionBestAtRoundStart(), 0);
  EXPECT_EQ(StoredOnDisk(), 3);  // saved, not only set
}

TEST_F(ScoreKeeper, SecondRoundBelowBothBeatsNeither) {
  ScoreManager& sm = Launch();
  sm.AddScore(3);
  sm.Reset();
  sm.AddScore(2);
  EXPECT_EQ(sm.GetHighScoreAtRoundStart(), 3);
  EXPECT_EQ(sm.GetSessionBestAtRoundStart(), 3);
  EXPECT_EQ(sm.HighScore(), 3);
  EXPECT_EQ(sm.SessionBest(), 3);
}

TEST_F(ScoreKeeper, RelaunchForgetsTheSessionBestButNotTheRecord) {
  Launch().AddScore(7);
  Restart();
  ScoreManager& sm = Launch();
  EXPECT_EQ(sm.SessionBest(), 0);
  EXPECT_EQ(sm.HighScore(), 7);
  sm.Reset();
  // 4 lies between the two marks taken by Reset: above the session best of 0, below the record of
  // 7.
  sm.AddScore(4);
  EXPECT_GT(sm.GetScore(), sm.GetSessionBestAtRoundStart());  // a new best since launch
  EXPECT_LT(sm.GetScore(), sm.GetHighScoreAtRoundStart());    // but no record
}

TEST_F(ScoreKeeper, KillIsOneEventWithTheNewTotalSeenBeforeTheRecordMoves) {
  ScoreManager& sm = Launch();
  sm.AddScore(2);
  std::vector<int> events;
  std::vector<int> highAtEvent;
  int highEvents = 0;
  ScoreManager::scoreChanged = [&](int s) {
    events.push_back(s);
    // Sampled inside the event: 2 + 20 makes the event carry 22 while the high score still reads
    // 2.
    highAtEvent.push_back(ScoreManager::instance->HighScore());
  };
  ScoreManager::highScoreChanged = [&](int) { ++highEvents; };
  sm.AddScore(20);
  // The lambda refers to the local highEvents, and TearDown calls only the reset for scoreChanged,
  // so this handler is put back here.
  ScoreManager::highScoreChanged = &ScoreManager::IgnoreScore;
  EXPECT_EQ(events, std::vector<int>{22});
  EXPECT_EQ(highAtEvent, std::vector<int>{2});
  EXPECT_EQ(highEvents, 1);
  EXPECT_EQ(Preferences::GetInt("HIGHSCORE"), 22);
}

TEST_F(ScoreKeeper, SecondCopyRemovesItselfAndTheFirstSurvivesSceneLoads) {
  ScoreManager& first = Launch();
  Object* second = Object::Create("Another");
  second->AddComponent<ScoreManager>();
  // No frame has run since the component was added, so the whole second object, not just its
  // component, must already count as gone.
  Ref<Object> ref(second);
  EXPECT_FALSE(ref);
  EXPECT_EQ(ScoreManager::instance.get(), &first);
  EXPECT_EQ(first.gameObject()->scene(), world().keptScene());
}

TEST_F(ScoreKeeper, ALostInstanceIsTakenBackOnTheNextFrame) {
  ScoreManager& sm = Launch();
  ScoreManager::instance = nullptr;
  Step();
  EXPECT_EQ(ScoreManager::instance.get(), &sm);
}

}  // namespace
}  // namespace vandrel::test
