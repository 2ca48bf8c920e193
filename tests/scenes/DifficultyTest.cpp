// The shipped tuning of "MainScene", measured with simulated players on seeded rounds: fair to a
// careful player, winnable by a steady tapper, and holding the press is never the way to win.
#include <gtest/gtest.h>

#include <string>

#include "GameSceneFixture.h"
#include "play/MainController.h"
#include "play/PlayerController.h"
#include "play/ScoreManager.h"
#include "scenes/GameScenes.h"
#include "scenes/RoundTrial.h"

namespace vandrel::test {
namespace {

using Model = SimulatedPlayer::Model;

const std::string kAssets = std::string(VANDREL_SOURCE_DIR) + "/assets";

// These measure the tuning over whole seeded rounds. The plain build runs them; under the sanitizers,
// which see the same code in the shorter round tests, they would take minutes.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#define SKIP_WHEN_SANITIZED() \
  if (kSanitized) GTEST_SKIP() << "a measurement of the tuning, run by the plain build"

int LevelOneWins(Model model) {
  int won = 0;
  for (std::uint32_t seed = 1; seed <= 10; ++seed) {
    RoundTrial::Setup setup;
    setup.model = model;
    setup.world = 1;
    setup.level = 1;
    setup.seed = seed;
    setup.maxSeconds = 300;
    won += RoundTrial::Play(setup, kAssets).won ? 1 : 0;
  }
  return won;
}

TEST(Difficulty, LevelOneIsWonByCareAndMostlyBySteadyTapsHoldingNoBetter) {
  SKIP_WHEN_SANITIZED();
  const int attentive = LevelOneWins(Model::Attentive);
  const int tapper = LevelOneWins(Model::SteadyTapper);
  const int holder = LevelOneWins(Model::Holder);
  EXPECT_GE(attentive, 9);
  EXPECT_GE(tapper, 5);
  EXPECT_LE(holder, tapper);
}

TEST(Difficulty, TheEndlessWorldPaysACarefulPlayerMoreTheLongerItPlaysAndAHolderLess) {
  SKIP_WHEN_SANITIZED();
  for (std::uint32_t seed : {1u, 2u}) {
    RoundTrial::Setup setup;
    setup.model = Model::Attentive;
    setup.seed = seed;
    setup.checkpoints = {30, 60, 90};
    setup.maxSeconds = 90;
    const RoundTrial::Result careful = RoundTrial::Play(setup, kAssets);
    ASSERT_EQ(careful.scoreAt.size(), 3u);
    EXPECT_FALSE(careful.ended) << seed;
    EXPECT_LT(careful.scoreAt[0], careful.scoreAt[1]) << seed;
    EXPECT_LT(careful.scoreAt[1], careful.scoreAt[2]) << seed;
    setup.model = Model::Holder;
    const RoundTrial::Result holding = RoundTrial::Play(setup, kAssets);
    EXPECT_TRUE(holding.ended) << seed;
    EXPECT_LT(holding.score, careful.scoreAt[2]) << seed;
  }
}

// No round opens with a grendo at the front slot: a first tap right after the start is a point.
class FirstTap : public GameSceneFixture {};

TEST_F(FirstTap, AFirstTapRightAfterTheStartScores) {
  SKIP_WHEN_SANITIZED();
  for (std::uint32_t seed = 1; seed <= 10; ++seed) {
    settings().randomSeed = seed;
    FreshRun();
    Restart();
    RegisterGameScenes(world());
    OpenMainScene();
    PlayerController& pc = *PlayerController::instance.get();
    pc.StartRound();
    // The help card of a new player's first rounds is tapped away first; that tap launches nothing.
    StepSeconds(0.5);
    host().Tap({270, 480});
    StepSeconds(0.5);
    host().Tap({270, 480});
    StepSeconds(4);
    EXPECT_EQ(pc.sticksLeft, 20) << "seed " << seed;
    EXPECT_GE(ScoreManager::instance->GetScore(), 1) << "seed " << seed;
  }
}

}  // namespace
}  // namespace vandrel::test
