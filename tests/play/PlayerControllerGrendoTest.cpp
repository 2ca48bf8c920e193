// Grendos: the interval law, the first spawn, their motion, and what a bite does by the figure's power.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "PlayTestScene.h"
#include "platform/core/Object.h"

namespace vandrel::test {
namespace {

class Grendos : public PlayFixture {};

TEST_F(Grendos, FirstSpawnPlacesTwoOneNearlyAtItsGoal) {
  LoadScene();
  pc().StartRound();
  EXPECT_TRUE(pc().grendoSpawnerRunning());
  Step();
  const auto g = LiveGrendos();
  ASSERT_EQ(g.size(), 2u);
  EXPECT_FALSE(pc().grendoSpawnerRunning());
  // Due 9.4 s early plus the one step of waiting: 94 % of the way from z 50 to z 1.
  EXPECT_NEAR(LocalPos(g[0]).z, 3.9f, 0.1f);
  const float along = g[1]->phaseTime / pc().grendoSwimTime;
  EXPECT_GE(along, 0.14f);
  EXPECT_LE(along, 0.45f);
  for (BlockManager* b : g) {
    EXPECT_NEAR(b->startPosition.x, 5.0f, 0.01f);
    EXPECT_EQ(b->startPosition.z, 50.0f);
    EXPECT_EQ(b->state, BlockState::SwimIn);
    EXPECT_EQ(b->gameObject()->GetChild(0)->childCount(), 1);  // its model
  }
  EXPECT_GT(pc().grendoSpawnTimer(), 0.0f);
}

TEST_F(Grendos, IntervalMaximumDecaysToFiveIn300SecondsThenToTheFloor) {
  LoadScene([](PlayerController& p) {
    p.grendoTemplate = nullptr;  // the law alone, nothing to eat the figures
    p.grendoIntervalFloor = 3;
  });
  pc().StartRound();
  EXPECT_FLOAT_EQ(pc().grendoIntervalMax, 8);
  Steps(15000);  // 300 s
  EXPECT_NEAR(pc().grendoIntervalMax, 5.0f, 0.01f);
  EXPECT_NEAR(pc().DecayProgress(), 0.6f, 0.01f);
  Steps(10100);  // past 500 s
  EXPECT_LT(pc().grendoIntervalMax, 3.0f + 1e-3f);
  EXPECT_GT(pc().grendoIntervalMax, 3.0f - 0.0003f);  // at most one step's decay below
  const float settled = pc().grendoIntervalMax;
  Steps(100);
  EXPECT_EQ(pc().grendoIntervalMax, settled);
  // With the maximum below the minimum the draw lies between the two.
  for (int i = 0; i < 200; ++i) {
    const float d = pc().DrawInterval();
    EXPECT_GE(d, settled);
    EXPECT_LE(d, 5.0f);
  }
}

TEST_F(Grendos, FloorAtOrAboveTheStartGivesNoSpreadAndNoDivisionByZero) {
  for (float floor : {8.0f, 9.0f}) {
    LoadScene([floor](PlayerController& p) { p.grendoIntervalFloor = floor; });
    pc().StartRound();
    Steps(600);
    EXPECT_EQ(pc().DecayProgress(), 0.0f) << floor;
    ASSERT_FALSE(LiveGrendos().empty());
    for (BlockManager* g : LiveGrendos()) {
      EXPECT_EQ(g->startPosition.x, 5.0f) << floor;
      EXPECT_TRUE(std::isfinite(LocalPos(g).x));
    }
    Object::DestroyNow(pc().gameObject());
  }
}

TEST_F(Grendos, ZeroIntervalsStillEndTheSpawnLoop) {
  LoadScene([](PlayerController& p) {
    p.grendoIntervalMin = 0;
    p.grendoIntervalStart = 0;
    p.grendoIntervalFloor = 0;
    p.grendoSpawn = Vector3(5, 0, 3);  // due right at the start
  });
  pc().grendoIntervalMax = 0;
  ASSERT_GE(pc().DrawInterval(), 0.02f);  // else the spawn loop below would never end
  pc().StartRound();
  EXPECT_FLOAT_EQ(pc().grendoSpawnTimer(), 0);
  Step();
  EXPECT_FALSE(pc().grendoSpawnerRunning());
  EXPECT_LE(LiveGrendos().size(), 2u);
  EXPECT_GT(pc().grendoSpawnTimer(), 0.0f);
}

TEST_F(Grendos, SpawnPointWithZeroDepthStartsTheTimerAtZero) {
  LoadScene([](PlayerController& p) { p.grendoSpawn = Vector3(5, 0, 0); });
  pc().StartRound();
  EXPECT_EQ(pc().grendoSpawnTimer(), 0.0f);
}

TEST_F(Grendos, SwimAttackPoseWaitTurnAndLeave) {
  LoadScene();
  pc().StartRound();
  Step();
  Ref<BlockManager> g(LiveGrendos()[0]);
  const float due = g->phaseTime;
  int step = 0;
  auto runTo = [&](float phase) {
    while (g && g->phaseTime < phase - 1e-4f && step < 2000) {
      Step();
      ++step;
    }
  };
  runTo(9.72f);  // local z about 2.5
  EXPECT_EQ(g->state, BlockState::AttackPose);
  runTo(10.0f);
  EXPECT_EQ(g->state, BlockState::WaitAtGoal);
  EXPECT_NEAR(LocalPos(g.get()).z, 1.0f, 0.1f);  // where the last swim step left it
  runTo(12.1f);
  EXPECT_EQ(g->state, BlockState::WaitAtGoal);  // turning away
  runTo(12.26f);
  EXPECT_EQ(g->state, BlockState::Leave);
  EXPECT_EQ(g->transform()->localEulerAngles(), Vector3(0, 90, 0));
  runTo(12.76f);
  EXPECT_NEAR(LocalPos(g.get()).x, -2.5f, 0.15f);
  EXPECT_NEAR(LocalPos(g.get()).z, 1.0f, 1e-4f);
  runTo(13.3f);
  EXPECT_FALSE(g);  // it lives 13.25 s from its due time
  EXPECT_GT(due, 9.0f);
}

// Bites come from the contact detection on the template colliders.
class Bites : public PlayFixture {
 protected:
  void SetUp() override {
    LoadScene([](PlayerController& p) { p.grendoTemplate = nullptr; });
    StartRoundAndFill();
    Steps(10);
  }
  BlockManager* Front() { return Figures()[0]; }
  void GivePower(BlockManager* f, int power) {
    f->power = power;
    pc().ShowPowerMarkers(power, f);
  }
};

struct BiteCase {
  int power;
  bool eaten;
  int powerAfter;
  bool kills;
};

TEST_F(Bites, OutcomeByPower) {
  const BiteCase cases[] = {
      {0, true, 0, false}, {4, true, 0, false},  {5, false, 0, false},
      {9, false, 4, false}, {10, false, 0, true}, {14, false, 0, true},
  };
  for (const BiteCase& c : cases) {
    SetUp();  // a fresh round for each case
    Ref<BlockManager> figure(Front());
    GivePower(figure.get(), c.power);
    Step();
    ASSERT_EQ(MarkerCount(figure.get()), c.power);
    // A grendo waiting at its goal, in front of the front slot.
    BlockManager* grendo = PlaceGrendo(pc().grendoGoal);
    Step();
    if (c.eaten) {
      EXPECT_FALSE(figure) << c.power;
      EXPECT_EQ(pc().sticksLeft, 19) << c.power;
      EXPECT_EQ(grendo->id, 0) << c.power;
      EXPECT_EQ(scores().GetScore(), 0) << c.power;
      continue;
    }
    ASSERT_TRUE(figure) << c.power;
    EXPECT_EQ(pc().sticksLeft, 20) << c.power;
    EXPECT_EQ(figure->kind, BlockKind::Survivor) << c.power;
    EXPECT_EQ(figure->power, c.powerAfter) << c.power;
    EXPECT_EQ(MarkerCount(figure.get()), c.powerAfter) << c.power;
    EXPECT_EQ(grendo->id, c.kills ? -1 : 0) << c.power;
    EXPECT_EQ(scores().GetScore(), c.kills ? 20 : 0) << c.power;
    Steps(20);  // the model grew to 1.6 and keeps that size
    EXPECT_NEAR(figure->gameObject()->GetChild(0)->GetChild(0)->transform()->localScale().x, 1.6f, 1e-4f);
    if (c.kills) {
      Ref<BlockManager> dead(grendo);
      Steps(50);
      EXPECT_NEAR(LocalPos(dead.get()).z, 2.0f, 1e-4f);  // pushed back, then it sinks
      Steps(12 * 50);
      EXPECT_FALSE(dead);
    }
  }
}

TEST_F(Bites, WaitingGrendoTakesTheFrontSlotOnly) {
  Ref<BlockManager> second(Figures()[1]);
  PlaceGrendo(pc().grendoGoal);
  Step();
  EXPECT_EQ(pc().sticksLeft, 19);
  EXPECT_TRUE(second);
  EXPECT_EQ(Figures().size(), 4u);
}

TEST_F(Bites, LeavingGrendoBitesAlongTheQueue) {
  std::vector<Ref<BlockManager>> queue;
  for (BlockManager* f : Figures()) queue.emplace_back(f);
  ASSERT_EQ(queue.size(), 5u);
  BlockManager* g = PlaceGrendo(pc().grendoGoal);
  for (int i = 0; i <= 30; ++i) {  // the leave, from the goal three fifths of the way to the exit
    g->transform()->SetLocalPosition(Vector3::LerpUnclamped(pc().grendoGoal, pc().grendoExit, i / 50.0f));
    Step();
  }
  EXPECT_FALSE(queue[0]);
  EXPECT_FALSE(queue[3]);
  EXPECT_TRUE(queue[4]);  // at x -4, still ahead of it
  EXPECT_EQ(pc().sticksLeft, 16);
}

TEST_F(Bites, GrendoAtItsGoalBitesALaunchedFigureThatRises) {
  Tap();
  Ref<BlockManager> launched(Figures()[0]);
  Steps(60);
  ASSERT_EQ(launched->state, BlockState::Rise);
  PlaceGrendo(pc().grendoGoal);
  Step();
  EXPECT_FALSE(launched);
}

TEST_F(Bites, ContactsThatAreNoBites) {
  // A grendo touching a grendo, and one touching a survivor.
  BlockManager* front = Front();
  GivePower(front, 5);
  BlockManager* first = PlaceGrendo(pc().grendoGoal);
  Step();
  ASSERT_EQ(front->kind, BlockKind::Survivor);
  BlockManager* second = PlaceGrendo(pc().grendoGoal + Vector3(0.1f, 0, 0));
  Step();
  EXPECT_EQ(front->kind, BlockKind::Survivor);
  EXPECT_EQ(front->power, 0);
  EXPECT_EQ(first->id, 0);
  EXPECT_EQ(second->id, 0);
  EXPECT_EQ(pc().sticksLeft, 20);

  // No round running: nothing happens.
  mc().gameState = GameState::Over;
  Ref<BlockManager> next(Figures()[1]);
  PlaceGrendo(LocalPos(next.get()) + Vector3(0, 0, 1));
  Step();
  EXPECT_TRUE(next);
  EXPECT_EQ(next->kind, BlockKind::Figure);
}

TEST_F(Bites, FigureThatScoredCannotBeBitten) {
  BlockManager* f = Front();
  f->id = -1;
  Ref<BlockManager> ref(f);
  PlaceGrendo(pc().grendoGoal);
  Step();
  EXPECT_TRUE(ref);
  EXPECT_EQ(pc().sticksLeft, 20);
}

TEST_F(Bites, TwoGrendosOnOneFigureInOneStepResolveOnce) {
  BlockManager* f = Front();
  GivePower(f, 9);
  PlaceGrendo(pc().grendoGoal);
  PlaceGrendo(pc().grendoGoal + Vector3(0.05f, 0, 0));
  Step();
  EXPECT_EQ(f->kind, BlockKind::Survivor);
  EXPECT_EQ(f->power, 4);
}

TEST_F(Grendos, LastFigureEatenEndsTheRoundAnEarlierOneOnlyCounts) {
  LoadScene([](PlayerController& p) {
    p.grendoTemplate = nullptr;
    p.sticksPerRound = 2;
  });
  StartRoundAndFill();
  Steps(10);
  ASSERT_EQ(Figures().size(), 2u);
  BlockManager* first = PlaceGrendo(pc().grendoGoal);
  Step();
  EXPECT_EQ(pc().sticksLeft, 1);
  EXPECT_EQ(mc().gameState, GameState::Running);
  Object::DestroyNow(first->gameObject());
  // The last one steps up to the front and is eaten there.
  Tap();
  Steps(12);
  PlaceGrendo(pc().grendoGoal);
  Step();
  EXPECT_EQ(pc().sticksLeft, 0);
  EXPECT_EQ(mc().gameState, GameState::Over);
  Steps(74);
  EXPECT_NE(mc().currentUiState, UiState::Result);
  Steps(2);  // 1.5 s after the end
  EXPECT_EQ(mc().currentUiState, UiState::Result);
}

}  // namespace
}  // namespace vandrel::test

namespace vandrel::test {
namespace {

// A grendo leaving along the queue eats every figure lying there; the queue must fill again.
TEST_F(Bites, QueueEatenEmptyFillsAgain) {
  // All five eaten in one step, as by grendos lying along the whole queue.
  for (BlockManager* f : Figures()) PlaceGrendo(LocalPos(f) + Vector3(0, 0, 1));
  Step();
  ASSERT_EQ(pc().sticksLeft, 15);
  ASSERT_TRUE(Figures().empty());
  Object* field = pc().playField.get();
  for (int i = 0; i < field->childCount(); ++i)
    if (field->GetChild(i)->GetComponent<BlockManager>()) Object::Destroy(field->GetChild(i));
  Steps(3);
  ASSERT_EQ(Figures().size(), 5u);
  EXPECT_EQ(Figures()[0]->targetPosition, Vector3(0, 0, 0));
  EXPECT_EQ(pc().reserve(), 10);
  EXPECT_EQ(pc().sticksLeft, 15);
  Steps(10);
  Tap();
  EXPECT_EQ(FiguresInState(BlockState::StandUp).size(), 1u);
}

// A round lost with its last figures eaten lying in the queue: the continue's figures must come in.
TEST_F(Grendos, ContinueAfterTheLyingQueueWasEatenFillsItAgain) {
  LoadScene([](PlayerController& p) {
    p.grendoTemplate = nullptr;
    p.sticksPerRound = 5;
  });
  StartRoundAndFill();
  Steps(10);
  std::vector<BlockManager*> grendos;
  for (BlockManager* f : Figures()) grendos.push_back(PlaceGrendo(LocalPos(f) + Vector3(0, 0, 1)));
  Step();
  ASSERT_EQ(pc().sticksLeft, 0);
  ASSERT_EQ(mc().gameState, GameState::Over);
  for (BlockManager* g : grendos) Object::Destroy(g->gameObject());
  Steps(100);
  pc().ContinueRound();
  Steps(3);
  EXPECT_EQ(Figures().size(), 5u);
  EXPECT_EQ(pc().reserve(), 15);
}

// With figures still lying in the queue, eaten ones leave their slots empty as before.
TEST_F(Bites, EatenFrontFigureLeavesItsSlot) {
  PlaceGrendo(pc().grendoGoal);
  Step();
  Steps(3);
  EXPECT_EQ(Figures().size(), 4u);
  EXPECT_FLOAT_EQ(pc().queueLength(), 5);
}

}  // namespace
}  // namespace vandrel::test

namespace vandrel::test {
namespace {

TEST_F(Bites, SurvivorOfAKillGoesOnAndScoresOneNeverBittenAgain) {
  BlockManager* f = Front();
  GivePower(f, 12);
  PlaceGrendo(pc().grendoGoal);
  Step();
  ASSERT_EQ(f->kind, BlockKind::Survivor);
  ASSERT_EQ(scores().GetScore(), 20);
  PlaceGrendo(pc().grendoGoal);  // a second one, right there while it launches and rises
  Tap();
  EXPECT_EQ(f->state, BlockState::StandUp);
  Steps(13 + 250 + 8 + 40);
  EXPECT_EQ(f->id, -1);
  EXPECT_EQ(scores().GetScore(), 21);
  EXPECT_EQ(pc().returningPower(), std::vector<int>{1});
}

}  // namespace
}  // namespace vandrel::test

namespace vandrel::test {
namespace {

// Later in a round the spawn points fan out towards -x (between 5 - 10p and 5), and every grendo
// comes in turned about from facing its goal.
TEST_F(Grendos, SpawnPointsSpreadWithTheDecayAndGrendosFaceAwayFromTheGoal) {
  LoadScene([](PlayerController& p) {
    p.sticksPerRound = 0;  // nothing to bite, nothing ends the round
    p.grendoIntervalMin = 0.5f;
    p.grendoIntervalDecay = 0;
  });
  pc().StartRound();
  Step();
  pc().grendoIntervalMax = 5.5f;  // p = (8 - 5.5) / (8 - 3) = 0.5
  std::vector<Ref<BlockManager>> seen;
  std::vector<float> xs;
  for (int i = 0; i < 3000 && xs.size() < 20; ++i) {
    Step();
    for (BlockManager* g : LiveGrendos()) {
      if (std::find(seen.begin(), seen.end(), Ref<BlockManager>(g)) != seen.end()) continue;
      seen.emplace_back(g);
      if (seen.size() <= 2) continue;  // the first spawn, still at p = 0
      xs.push_back(g->startPosition.x);
      ASSERT_EQ(g->state, BlockState::SwimIn);
      const Vector3 toGoal = (pc().grendoGoalWorld() - g->transform()->position()).normalized();
      EXPECT_NEAR(Vector3::Dot(g->transform()->forward(), toGoal), -1.0f, 1e-4f);
    }
  }
  ASSERT_EQ(xs.size(), 20u);
  for (float x : xs) {
    EXPECT_GE(x, 0.0f);
    EXPECT_LE(x, 5.0f);
  }
  EXPECT_LT(*std::min_element(xs.begin(), xs.end()), 2.5f);
}

TEST_F(Bites, KilledGrendoBitesNoMoreWhileItSinks) {
  GivePower(Front(), 10);
  BlockManager* grendo = PlaceGrendo(pc().grendoGoal);
  Step();
  ASSERT_EQ(grendo->id, -1);
  // The sinking grendo drifts over the next figure of the queue.
  Ref<BlockManager> next(Figures()[1]);
  grendo->transform()->SetLocalPosition(LocalPos(next.get()) + Vector3(0, 0, 0.5f));
  Steps(5);
  ASSERT_TRUE(next);
  EXPECT_EQ(next->kind, BlockKind::Figure);
  EXPECT_EQ(pc().sticksLeft, 20);
}

}  // namespace
}  // namespace vandrel::test

namespace vandrel::test {
namespace {

// Where the effects of a bite go and how long they stay.
TEST_F(Bites, EffectsOfAnEatenFigureASurvivorAndAKill) {
  Object* field = pc().playField.get();
  // Eaten: the splash stays 5 s where the figure was.
  const Vector3 frontAt = LocalPos(Front());
  BlockManager* first = PlaceGrendo(pc().grendoGoal);
  Step();
  Ref<Object> splash(field->FindChild("Eaten (Clone)"));
  ASSERT_TRUE(splash);
  EXPECT_EQ(splash->transform()->localPosition(), frontAt);
  Object::Destroy(first->gameObject());
  Steps(245);
  EXPECT_TRUE(splash);
  Steps(10);
  EXPECT_FALSE(splash);

  // Survivor and kill: the survivor's effect rides on its holder; the kill popup pops up beside the
  // grendo to 0.6, then sinks and shrinks, and is gone after 12 s.
  Steps(10);
  BlockManager* next = Front();
  GivePower(next, 10);
  const Vector3 grendoAt = LocalPos(next) + Vector3(0, 0, 1);  // the front slot is a hole now
  BlockManager* grendo = PlaceGrendo(grendoAt);
  Step();
  ASSERT_EQ(grendo->id, -1);
  EXPECT_NE(next->gameObject()->FindChild("Survived (Clone)"), nullptr);
  Ref<Object> popup(field->FindChild("KillPopup (Clone)"));
  ASSERT_TRUE(popup);
  EXPECT_EQ(popup->transform()->localPosition(), grendoAt + Vector3(0.5f, 0, -1));
  Steps(25);
  EXPECT_NEAR(popup->transform()->localScale().x, 0.6f, 1e-4f);
  Steps(500);
  EXPECT_LT(popup->transform()->localPosition().y, -1.0f);
  EXPECT_LT(popup->transform()->localScale().x, 0.6f);
  Steps(80);
  EXPECT_FALSE(popup);
}

}  // namespace
}  // namespace vandrel::test

namespace vandrel::test {
namespace {

// Swim and leave times of 0 are divisors the scene could set: a grendo then is at its goal at once,
// or gone as soon as it turns away; nothing divides by zero and every position stays finite.
TEST_F(Grendos, ZeroSwimOrLeaveTimeKeepsEveryGrendoFinite) {
  struct Times {
    float swim, leave;
  };
  for (Times t : {Times{0, 1}, Times{10, 0}, Times{0, 0}}) {
    LoadScene([t](PlayerController& p) {
      p.grendoSwimTime = t.swim;
      p.grendoLeaveTime = t.leave;
    });
    pc().StartRound();
    bool sawAtGoal = false;
    for (int step = 0; step < 1500; ++step) {  // 30 s
      Step();
      for (BlockManager* g : LiveGrendos()) {
        const Vector3 p = LocalPos(g);
        ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z)) << t.swim << " " << t.leave;
        if (t.swim == 0 && g->state != BlockState::Leave) {
          EXPECT_EQ(p, pc().grendoGoal);
        }
        sawAtGoal = sawAtGoal || g->state == BlockState::WaitAtGoal;
      }
    }
    EXPECT_TRUE(sawAtGoal);
    // Each grendo goes in the end: the list does not grow without bound.
    EXPECT_LE(LiveGrendos().size(), 8u) << t.swim << " " << t.leave;
    mc().gameState = GameState::Over;
  }
}

}  // namespace
}  // namespace vandrel::test
