/*
 * Checks IconController, which steps a model's Animator through a list of state names. A tap moves
 * to the next name and wraps at the end, while key 2 replays the current one. The index starts at
 * -1, meaning that nothing has been shown yet.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/anim/Animator.h"
#include "platform/core/Object.h"
#include "platform/core/Resources.h"
#include "play/IconController.h"
#include "scenes/resources/GameResources.h"
#include "support/WorldFixture.h"

namespace vandrel {
namespace {

class IconControllerTest : public test::WorldFixture {
 protected:
  IconControllerTest() {
    RegisterGameResources(world().resources());
    model_ = Object::Instantiate(*Resources::Load(GameResources::FigurePath(3)));
    animator_ = model_->GetComponent<Animator>();
    cycler_ = Object::Create("Cycler")->AddComponent<IconController>();
    cycler_->target = model_;
    cycler_->stateNames = {"Idle_Wave", "Running", "Falling"};
    Step();
  }
  void Tap() {
    host().Tap({100, 100});
    Step();
  }
  // The second step runs with the key up again, so a key that kept acting after its release would
  // show.
  void Key2() {
    host().PressKey(Key::Alpha2);
    Step();
    host().ReleaseKey(Key::Alpha2);
    Step();
  }

  Object* model_ = nullptr;
  Animator* animator_ = nullptr;
  IconController* cycler_ = nullptr;
};

TEST_F(IconControllerTest, TapsShowTheStatesInTurnAndWrap) {
  ASSERT_NE(animator_, nullptr);
  const char* expected[] = {"Idle_Wave", "Running", "Falling", "Idle_Wave", "Running"};
  for (int i = 0; i < 5; ++i) {
    Tap();
    // Five taps over three names give the indices 0, 1, 2, 0, 1.
    EXPECT_EQ(cycler_->index, i % 3);
    EXPECT_EQ(animator_->currentState(), expected[i]) << i;
    EXPECT_FALSE(animator_->isInTransition()) << "an immediate switch";
  }
}

TEST_F(IconControllerTest, KeyTwoReplaysTheCurrentStateButNotBeforeTheFirstTap) {
  const std::string before = animator_->currentState();
  Key2();
  EXPECT_EQ(cycler_->index, -1);
  EXPECT_EQ(animator_->currentState(), before);
  Tap();
  Tap();
  ASSERT_EQ(animator_->currentState(), "Running");
  StepSeconds(0.5);
  const float played = animator_->currentStateTime();
  // Guards the last check: the state must have run for a while, or a lower time after the replay
  // would prove little. Key2 takes two frames, so the replayed time is small but need not be zero.
  ASSERT_GT(played, 0.3f);
  Key2();
  EXPECT_EQ(cycler_->index, 1);
  EXPECT_EQ(animator_->currentState(), "Running");
  EXPECT_LT(animator_->currentStateTime(), played) << "played again from its start";
}

TEST_F(IconControllerTest, WithNoStateNamesATapChangesNothing) {
  cycler_->stateNames.clear();
  const std::string before = animator_->currentState();
  Tap();
  // An empty list must be caught before the index moves, as there is no name to wrap to.
  EXPECT_EQ(cycler_->index, -1);
  EXPECT_EQ(animator_->currentState(), before);
}

}  // namespace
}  // namespace vandrel
