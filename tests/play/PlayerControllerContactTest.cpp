// Bites with the collider shapes recommended for the real scene, on grendos that the spawner moves: a
// waiting grendo reaches a figure standing at the front slot, a leaving one the runners over the queue,
// and neither reaches the figures lying in the queue.
#include <gtest/gtest.h>

#include "PlayTestScene.h"
#include "platform/core/Object.h"

namespace vandrel::test {
namespace {

class RecommendedContacts : public PlayFixture {
 protected:
  RecommendedContacts() { colliders_ = Colliders::Recommended; }
  void SetUp() override { LoadScene(); }
};

TEST_F(RecommendedContacts, WaitingGrendoBitesTheFigureStandingUpAtTheFront) {
  pc().StartRound();
  Step();
  Ref<BlockManager> grendo(LiveGrendos()[0]);
  while (grendo && grendo->state != BlockState::WaitAtGoal) Step();
  ASSERT_TRUE(grendo);
  Ref<BlockManager> front(Figures()[0]);
  Steps(10);
  EXPECT_TRUE(front);  // lying, it is out of reach
  Tap();
  Steps(10);
  EXPECT_FALSE(front);
  EXPECT_EQ(grendo->state, BlockState::WaitAtGoal);
  EXPECT_EQ(pc().sticksLeft, 19);
}

TEST_F(RecommendedContacts, ArrivingGrendoBitesTheFigureRisingAtTheFront) {
  pc().StartRound();
  Step();
  Steps(9);
  Tap();
  Ref<BlockManager> launched(Figures()[0]);
  Ref<BlockManager> grendo(LiveGrendos()[0]);
  for (int i = 0; i < 150 && launched; ++i) Step();
  EXPECT_FALSE(launched);
  ASSERT_TRUE(grendo);
  EXPECT_LT(LocalPos(grendo.get()).z, 1.2f);
}

TEST_F(RecommendedContacts, LyingQueueOutlivesAWholeVisit) {
  pc().StartRound();
  Step();
  std::vector<Ref<BlockManager>> queue;
  for (BlockManager* f : Figures()) queue.emplace_back(f);
  Ref<BlockManager> grendo(LiveGrendos()[0]);
  Steps(250);  // the first grendo arrives, waits, turns and leaves along the queue
  EXPECT_FALSE(grendo);
  for (const auto& f : queue) EXPECT_TRUE(f);
  EXPECT_EQ(pc().sticksLeft, 20);
}

TEST_F(RecommendedContacts, LeavingGrendoBitesARunnerOverTheQueue) {
  LoadScene([](PlayerController& p) { p.grendoTemplate = nullptr; });
  StartRoundAndFill();
  Steps(10);
  Tap();
  Ref<BlockManager> runner(Figures()[0]);
  Steps(13 + 250 + 8 + 5);
  ASSERT_EQ(runner->state, BlockState::Run);
  // A grendo turned to leave, swimming from the goal to the exit in one second.
  BlockManager* g = PlaceGrendo(pc().grendoGoal);
  g->transform()->SetLocalEulerAngles(pc().grendoLeaveEuler);
  for (int i = 0; i <= 50 && runner; ++i) {
    g->transform()->SetLocalPosition(Vector3::LerpUnclamped(pc().grendoGoal, pc().grendoExit, i / 50.0f));
    Step();
  }
  EXPECT_FALSE(runner);
  EXPECT_EQ(pc().sticksLeft, 19);
}

}  // namespace
}  // namespace vandrel::test
