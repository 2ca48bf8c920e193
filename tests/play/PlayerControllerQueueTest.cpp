// The figure queue: filling, slides, the launch input and the phases of a launched figure.
#include <gtest/gtest.h>

#include <algorithm>

#include "PlayTestScene.h"
#include "platform/core/Object.h"
#include "platform/ui/Text.h"
#include "support/FakePeerPlay.h"

namespace vandrel::test {
namespace {

class Queue : public PlayFixture {
 protected:
  void SetUp() override {
    LoadScene([](PlayerController& p) { p.grendoTemplate = nullptr; });
  }
  // Steps until every figure in the queue lies still.
  void SettleQueue() { Steps(10); }
};

TEST_F(Queue, PressesDoNothingUntilTheFillerPlacedTheFirstFigures) {
  Hold();
  pc().StartRound();
  EXPECT_EQ(pc().inputState, PlayerController::InputState::Locked);
  EXPECT_TRUE(pc().sticks().empty());
  Step();  // the filler places five figures; the input opens after the fixed step
  ASSERT_EQ(Figures().size(), 5u);
  EXPECT_TRUE(FiguresInState(BlockState::StandUp).empty());
  EXPECT_EQ(pc().inputState, PlayerController::InputState::Released);
  for (size_t i = 0; i < 5; ++i) {
    const BlockManager* f = Figures()[i];
    EXPECT_EQ(f->state, BlockState::Slide);
    EXPECT_EQ(f->targetPosition, Vector3(-static_cast<float>(i), 0, 0));
    EXPECT_EQ(f->startPosition, Vector3(-static_cast<float>(i) - 5, 0, 0));
    EXPECT_EQ(f->gameObject()->name(), "Stick_" + std::to_string(i));
  }
  EXPECT_EQ(pc().reserve(), 15);
  EXPECT_FLOAT_EQ(pc().queueLength(), 5);
  EXPECT_EQ(pc().sticksLeft, 20);
}

TEST_F(Queue, SlideTakesItsTimeAndEndsOnTheSlot) {
  StartRoundAndFill();
  Steps(7);  // 0.14 s
  EXPECT_TRUE(FiguresInState(BlockState::Queued).empty());
  Steps(1);  // 0.16 s: done
  ASSERT_EQ(FiguresInState(BlockState::Queued).size(), 5u);
  EXPECT_EQ(LocalPos(Figures()[3]), Vector3(-3, 0, 0));
  EXPECT_EQ(Figures()[3]->transform()->localEulerAngles(), Vector3(0, 0, 90));
}

TEST_F(Queue, ShortPressLaunchesExactlyOneAndTheQueueMovesUp) {
  StartRoundAndFill();
  SettleQueue();
  Tap();
  Steps(30);
  const auto figures = Figures();
  ASSERT_EQ(figures.size(), 6u);
  EXPECT_EQ(figures[0]->state, BlockState::StandUp + 1);  // rising by now
  for (size_t i = 1; i < 5; ++i) {
    EXPECT_EQ(figures[i]->state, BlockState::Queued) << i;
    EXPECT_EQ(LocalPos(figures[i]), Vector3(1.0f - static_cast<float>(i), 0, 0)) << i;
  }
  // One frame after the launch a new figure came in behind the freed last slot.
  EXPECT_EQ(figures[5]->startPosition, Vector3(-9, 0, 0));
  EXPECT_EQ(figures[5]->targetPosition, Vector3(-4, 0, 0));
  EXPECT_EQ(pc().reserve(), 14);
}

TEST_F(Queue, QueuedFiguresBehindTheLaunchSlideOneSlotIn015Seconds) {
  StartRoundAndFill();
  SettleQueue();
  Tap();
  BlockManager* second = Figures()[1];
  EXPECT_EQ(second->state, BlockState::Slide);
  EXPECT_EQ(second->startPosition, Vector3(-1, 0, 0));
  EXPECT_EQ(second->targetPosition, Vector3(0, 0, 0));
  Steps(7);
  EXPECT_EQ(second->state, BlockState::Slide);
  Steps(1);
  EXPECT_EQ(second->state, BlockState::Queued);
  EXPECT_EQ(LocalPos(second), Vector3(0, 0, 0));
}

TEST_F(Queue, HeldPressLaunchesAtOnceThenAtEachRepeat) {
  StartRoundAndFill();
  SettleQueue();
  std::vector<int> launchSteps;
  size_t launched = 0;
  Hold();
  for (int step = 0; step < 100; ++step) {  // two seconds
    Step();
    size_t now = 0;
    for (BlockManager* f : Figures())
      if (f->state >= BlockState::StandUp) ++now;
    if (now > launched) launchSteps.push_back(step);
    launched = now;
  }
  Let();
  ASSERT_GE(launchSteps.size(), 7u);
  EXPECT_EQ(launchSteps.front(), 0);
  EXPECT_EQ(std::count_if(launchSteps.begin(), launchSteps.end(), [](int s) { return s < 50; }), 4);
  for (size_t i = 1; i < launchSteps.size(); ++i) {
    const int gap = launchSteps[i] - launchSteps[i - 1];
    EXPECT_GE(gap, 13) << i;
    EXPECT_LE(gap, 14) << i;
  }
  // The cooldown is added, not set: each launch adds 0.25 s that the steps without a launch (0.02 s
  // each) pay off, so launch n comes at about step 13.5 n; a cooldown that is set drifts to 14 n.
  for (size_t n = 0; n < launchSteps.size(); ++n) {
    EXPECT_NEAR(launchSteps[n], 13.5 * static_cast<double>(n), 1.0) << n;
  }
}

// A tap that the fixed step never sees held still launches, once: pressed and let go within one
// frame, or pressed in a frame that has no fixed step and let go before the next one.
TEST_F(Queue, PressAndReleaseBetweenTwoStepsLaunchOnce) {
  for (bool stepless : {false, true}) {
    mc().gameState = GameState::Over;
    StartRoundAndFill();
    SettleQueue();
    if (stepless) {
      Hold();
      world().Step(0.001);  // no fixed step in this frame
    }
    Hold();
    Let();
    Steps(20);
    EXPECT_EQ(FiguresInState(BlockState::StandUp).size() + FiguresInState(BlockState::Rise).size(), 1u) << stepless;
    EXPECT_EQ(pc().inputState, PlayerController::InputState::Released) << stepless;
    // Each such tap is a launch of its own.
    Hold();
    Let();
    SettleQueue();
    Hold();
    Let();
    Steps(2);
    EXPECT_EQ(FiguresInState(BlockState::StandUp).size() + FiguresInState(BlockState::Rise).size(), 3u) << stepless;
  }
}

TEST_F(Queue, PressWhileAllSlideLaunchesNothingThenHeldPressTakesTheFirstQueued) {
  StartRoundAndFill();
  Hold();
  Steps(7);  // all five still sliding
  EXPECT_TRUE(FiguresInState(BlockState::StandUp).empty());
  EXPECT_FLOAT_EQ(pc().launchCooldown(), 0);
  Steps(1);  // the slides end in this step, and the input, which comes after them, launches
  ASSERT_EQ(FiguresInState(BlockState::StandUp).size(), 1u);
  EXPECT_EQ(FiguresInState(BlockState::StandUp)[0], Figures()[0]);
  Let();
}

TEST_F(Queue, LaunchedFigureGoesThroughItsPhasesAndScoresOneSlotBehindTheFront) {
  StartRoundAndFill();
  SettleQueue();
  Tap();
  BlockManager* f = Figures()[0];
  Steps(12);  // 0.24 s
  EXPECT_EQ(f->state, BlockState::StandUp);
  Steps(1);  // 0.26 s
  EXPECT_EQ(f->state, BlockState::Rise);
  EXPECT_EQ(LocalPos(f), Vector3(0, 0, 0));
  EXPECT_NEAR(Quaternion::Angle(f->transform()->localRotation(), Quaternion::identity()), 0.0f, 0.01f);
  Steps(250);  // 5.26 s
  EXPECT_EQ(f->state, BlockState::Turn);
  EXPECT_NEAR(LocalPos(f).y, 0.4f, 1e-4f);
  Steps(8);  // 5.42 s
  EXPECT_EQ(f->state, BlockState::Run);
  EXPECT_NEAR(f->transform()->localEulerAngles().y, 90.0f, 0.01f);
  EXPECT_EQ(scores().GetScore(), 0);
  // x = -1 is a third of the way: two thirds of a second into the run.
  int steps = 0;
  while (f->id == 0 && steps < 100) {
    Step();
    ++steps;
  }
  EXPECT_NEAR(steps * 0.02f, 0.67f, 0.03f);
  EXPECT_LE(LocalPos(f).x, -1.0f);
  EXPECT_EQ(f->id, -1);
  EXPECT_EQ(scores().GetScore(), 1);
  EXPECT_EQ(pc().sticksLeft, 20);
  // It finishes its run with id -1 (about 1.3 s more), then it is gone.
  Ref<BlockManager> ref(f);
  Steps(60);
  ASSERT_TRUE(ref);
  EXPECT_EQ(ref->state, BlockState::Run);
  Steps(10);
  EXPECT_FALSE(ref);
  EXPECT_EQ(pc().sticks().size(), Figures().size());
}

TEST_F(Queue, ScorerComesBackLastWithOneMorePower) {
  StartRoundAndFill();
  SettleQueue();
  Tap();
  Steps(13 + 250 + 8 + 40);  // past x = -1
  ASSERT_EQ(scores().GetScore(), 1);
  // Reserve after the scorer came back: 14 + 1; it will be placed as number 6 + 15 - 1 = 20.
  EXPECT_EQ(pc().reserve(), 15);
  ASSERT_EQ(pc().returningSeq(), std::vector<int>{20});
  EXPECT_EQ(pc().returningPower(), std::vector<int>{1});
  EXPECT_EQ(pc().bestPower(), 1);
}

TEST_F(Queue, TwentyFiguresWithoutBitesBringTheFirstScorerBackAsNumberTwenty) {
  StartRoundAndFill();
  SettleQueue();
  // Launch every figure the round has, one every 0.3 s.
  BlockManager* numberTwenty = nullptr;
  for (int i = 0; i < 400 && !numberTwenty; ++i) {
    if (i % 15 == 0) Hold();
    if (i % 15 == 1) Let();
    Step();
    for (BlockManager* f : Figures())
      if (f->gameObject()->name() == "Stick_20") numberTwenty = f;
  }
  ASSERT_NE(numberTwenty, nullptr);
  EXPECT_EQ(numberTwenty->power, 1);
  EXPECT_EQ(MarkerCount(numberTwenty), 1);
  for (BlockManager* f : Figures()) {
    if (f != numberTwenty && f->id == 0 && f->state <= BlockState::Queued) {
      EXPECT_EQ(f->power, 0);
    }
  }
  // On its second trip it scores 2.
  Ref<BlockManager> second(numberTwenty);
  int scored = -1;
  for (int i = 0; i < 2000 && second && second->id == 0; ++i) {
    if (i % 15 == 0) Hold();
    if (i % 15 == 1) Let();
    const int before = scores().GetScore();
    Step();
    if (second && second->id == -1) scored = scores().GetScore() - before;
  }
  Let();
  EXPECT_EQ(scored, 2);
}

TEST_F(Queue, NothingMovesWhileNoRoundRuns) {
  StartRoundAndFill();
  mc().gameState = GameState::Over;
  const Vector3 before = LocalPos(Figures()[4]);
  Steps(20);
  EXPECT_EQ(LocalPos(Figures()[4]), before);
  EXPECT_EQ(Figures()[4]->state, BlockState::Slide);
}

TEST_F(Queue, PeerRoundStandsStillUntilTheMatchRuns) {
  FakePeerPlay peer;
  float& phase = peer.phase;
  phase = 5;
  pc().peerMode = 1;
  StartRoundAndFill();
  Steps(20);
  EXPECT_EQ(Figures()[0]->state, BlockState::Slide);
  phase = 1;
  Steps(10);
  EXPECT_EQ(Figures()[0]->state, BlockState::Queued);
}

}  // namespace
}  // namespace vandrel::test

namespace vandrel::test {
namespace {

// Operations that no caller in the game uses yet, built whole.
TEST_F(Queue, MoreFiguresByRelativeChangeComeInAtOnce) {
  LoadScene([](PlayerController& p) {
    p.grendoTemplate = nullptr;
    p.sticksPerRound = 0;
  });
  StartRoundAndFill();
  ASSERT_TRUE(Figures().empty());
  mc().gameState = GameState::Over;  // no fixed step refills now: the change itself starts the filler
  pc().ChangeSticksLeft(2, false);
  EXPECT_EQ(pc().sticksLeft, 2);
  EXPECT_EQ(pc().reserve(), 2);
  EXPECT_EQ(pc().sticksLeftText->text, "02");
  Step();
  EXPECT_EQ(Figures().size(), 2u);
  pc().ChangeSticksLeft(-1, false);  // a loss counts only on the counter
  EXPECT_EQ(pc().sticksLeft, 1);
  EXPECT_EQ(pc().reserve(), 0);
  EXPECT_EQ(pc().sticksLeftText->text, "01");
}

TEST_F(Queue, FigureAtTheQueueOriginAndAMarkerPlacedAFrameLater) {
  pc().queueOrigin = Vector3(2, 0, 1);
  pc().stickSkin = 3;
  pc().CreateStickAtOrigin();
  Object* holder = pc().newestStick.get();
  ASSERT_NE(holder, nullptr);
  EXPECT_EQ(holder->parent(), pc().playField.get());
  EXPECT_EQ(holder->transform()->localPosition(), Vector3(2, 0, 1));
  EXPECT_EQ(ModelName(holder->GetComponent<BlockManager>()), "Stick_3 (Clone)");

  Object* field = pc().playField.get();
  pc().StartTask(pc().SpawnMarkerAt(Vector3(1, 7, 2), 4));
  EXPECT_EQ(field->FindChild("PowerMarker (Clone)"), nullptr);
  Step();
  Object* marker = field->FindChild("PowerMarker (Clone)");
  ASSERT_NE(marker, nullptr);
  EXPECT_EQ(marker->transform()->localPosition(), Vector3(1, 0.5f, 2));
}

}  // namespace
}  // namespace vandrel::test
