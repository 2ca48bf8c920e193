/*
 * Exercises a tween component that animates five transform properties, each on its own channel
 * with its own target, remaining time and active flag. A call such as MoveTo sets up a channel,
 * and the frames that follow carry the property to the target and clear the flag. The tests step
 * the world at 0.1 s a frame and read both the transform and the public arrays, covering repeated
 * calls, zero durations, early completion, angle wrapping and a lost target.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/Object.h"
#include "platform/core/Transform.h"
#include "play/ZelkTransformTween.h"
#include "support/WorldFixture.h"

namespace vandrel {
namespace {

class ZelkTransformTweenTest : public test::WorldFixture {
 protected:
  // The parent stands at x 10 so that world and local positions differ: a channel that wrote the
  // wrong one would land 10 off.
  ZelkTransformTweenTest() {
    world().SetFrameTime(0.1);
    parent_ = Object::Create("Parent");
    parent_->transform()->SetPosition({10, 0, 0});
    obj_ = Object::Create("Moved", parent_);
    tween_ = obj_->AddComponent<ZelkTransformTween>();
    Step();  // start: the tween takes its own transform
  }
  Transform* t() { return obj_->transform(); }

  Object* parent_ = nullptr;
  Object* obj_ = nullptr;
  ZelkTransformTween* tween_ = nullptr;
};

// Compares component by component, so a failure tells which axis is off.
void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

TEST_F(ZelkTransformTweenTest, EachChannelMovesItsOwnPropertyLinearlyToItsTarget) {
  struct Case {
    int channel;
    Vector3 to;
  } cases[] = {{ZelkTransformTween::kPosition, {14, 2, 0}},   {ZelkTransformTween::kRotation, {0, 40, 0}},
               {ZelkTransformTween::kScale, {3, 3, 3}},        {ZelkTransformTween::kLocalPosition, {0, 0, 4}},
               {ZelkTransformTween::kLocalRotation, {20, 0, 0}}};
  const auto read = [this](int c) {
    switch (c) {
      case ZelkTransformTween::kPosition: return t()->position();
      case ZelkTransformTween::kRotation: return t()->eulerAngles();
      case ZelkTransformTween::kScale: return t()->localScale();
      case ZelkTransformTween::kLocalPosition: return t()->localPosition();
      // Takes kLocalRotation, the one channel of the cases without a label of its own.
      default: return t()->localEulerAngles();
    }
  };
  for (const Case& c : cases) {
    // Adds the channel number to any failure, as all five cases share the same checks.
    SCOPED_TRACE(c.channel);
    // Back to rest between cases: local zero under the parent at x 10.
    t()->SetLocalPosition({0, 0, 0});
    t()->SetLocalEulerAngles({0, 0, 0});
    t()->SetLocalScale({1, 1, 1});
    const Vector3 from = read(c.channel);
    tween_->StartChannelTween(c.channel, c.to, 1.0f);
    EXPECT_TRUE(tween_->active[c.channel]);
    StepSeconds(0.5);
    // Half the time gives half the way: the world move from (10, 0, 0) to (14, 2, 0) should be
    // near (12, 1, 0) here.
    ExpectNear(read(c.channel), from + (c.to - from) * 0.5f, 0.05f);
    // Brings the total to 1.1 s, past the duration of 1 s, so the channel must have landed and
    // switched itself off.
    StepSeconds(0.6);
    ExpectNear(read(c.channel), c.to);
    EXPECT_FALSE(tween_->active[c.channel]);
  }
  // World and local positions are different channels: the world move landed at world 14, the local one at local 4.
  EXPECT_EQ(tween_->targets[ZelkTransformTween::kPosition], (Vector3{14, 2, 0}));
}

TEST_F(ZelkTransformTweenTest, SameTargetAddsNoTimeAnotherTargetAddsItsDuration) {
  tween_->MoveLocalTo({10, 0, 0}, 2.0f);
  Step();  // 0.1 s
  tween_->MoveLocalTo({10, 0, 0}, 5.0f);
  // 2.0 less one frame of 0.1 leaves 1.9; the 5 s of the repeated call are not added, nor do they
  // replace what is left.
  EXPECT_NEAR(tween_->remaining[ZelkTransformTween::kLocalPosition], 1.9f, 1e-4f);
  StepSeconds(0.9);  // 1 s left
  tween_->MoveLocalTo({0, 10, 0}, 2.0f);
  // The new target's 2 s are added to the 1 s still left, which makes 3.
  EXPECT_NEAR(tween_->remaining[ZelkTransformTween::kLocalPosition], 3.0f, 1e-3f);
  EXPECT_EQ(tween_->targets[ZelkTransformTween::kLocalPosition], (Vector3{0, 10, 0}));
  StepSeconds(3.05);
  ExpectNear(t()->localPosition(), {0, 10, 0});
}

TEST_F(ZelkTransformTweenTest, ATargetEqualToTheValueStartsNothingAndZeroTimeLandsNextFrame) {
  tween_->ScaleTo({1, 1, 1}, 1.0f);
  EXPECT_FALSE(tween_->active[ZelkTransformTween::kScale]);
  EXPECT_EQ(tween_->remaining[ZelkTransformTween::kScale], 0.0f);
  tween_->ScaleTo({2, 2, 2}, 0.0f);
  // Even with no time to run, the channel is active until a frame applies the value; the call
  // alone does not finish it.
  EXPECT_TRUE(tween_->active[ZelkTransformTween::kScale]);
  Step();
  ExpectNear(t()->localScale(), {2, 2, 2});
  EXPECT_FALSE(tween_->active[ZelkTransformTween::kScale]);
}

TEST_F(ZelkTransformTweenTest, CompleteAllLandsEveryRunningChannelAtTheNextFrame) {
  tween_->MoveTo({12, 0, 0}, 5.0f);
  tween_->ScaleTo({2, 1, 1}, 5.0f);
  // Both tweens have 5 s to go, so only this call can explain their landing one frame later.
  tween_->CompleteAll();
  Step();
  ExpectNear(t()->position(), {12, 0, 0});
  ExpectNear(t()->localScale(), {2, 1, 1});
}

TEST_F(ZelkTransformTweenTest, AnglesWrapFromTwoHundredAndFiftyDegreesApart) {
  // 350 to 10 goes forward through 360: 20 degrees in all.
  t()->SetLocalEulerAngles({0, 350, 0});
  // The raw difference is -340 degrees, beyond 250, so the target is stored as 10 + 360 = 370 and
  // the turn passes 360 half way.
  tween_->RotateLocalTo({0, 10, 0}, 1.0f);
  StepSeconds(0.5);
  // The remainder brings angles on either side of 360 close to 0, so 359.9 and 0.1 both pass.
  EXPECT_NEAR(std::remainder(t()->localEulerAngles().y, 360.0f), 0.0f, 0.6f);
  EXPECT_NEAR(tween_->targets[ZelkTransformTween::kLocalRotation].y, 370.0f, 1e-3f);
  StepSeconds(0.6);
  EXPECT_NEAR(t()->localEulerAngles().y, 10.0f, 0.05f);
  // 0 to 200 stays under the threshold: the full 200 degrees, through 100 half way.
  t()->SetLocalEulerAngles({0, 0, 0});
  // A difference of 200 is below 250, so the target is left alone even though the way back through
  // 360 would be shorter, at 160 degrees.
  tween_->RotateLocalTo({0, 200, 0}, 1.0f);
  StepSeconds(0.5);
  EXPECT_NEAR(t()->localEulerAngles().y, 100.0f, 0.6f);
  StepSeconds(0.6);
  EXPECT_NEAR(t()->localEulerAngles().y, 200.0f, 0.05f);
}

TEST_F(ZelkTransformTweenTest, OnceTheTransformIsGoneFramesAndCallsDoNothing) {
  tween_->MoveTo({20, 0, 0}, 1.0f);
  tween_->target = nullptr;  // as when the transform it animates is destroyed
  // The scale is 1 and 5 is asked for, so the answer would be yes if there were still a transform
  // to compare with.
  EXPECT_FALSE(tween_->NeedsTween(ZelkTransformTween::kScale, {5, 5, 5}));
  tween_->ScaleTo({5, 5, 5}, 1.0f);
  EXPECT_FALSE(tween_->active[ZelkTransformTween::kScale]);
  // Longer than the move's 1 s: a channel that still ran would have finished by now.
  StepSeconds(1.5);
  ExpectNear(t()->position(), {10, 0, 0});
  EXPECT_TRUE(tween_->active[ZelkTransformTween::kPosition]) << "the channel is left as it was";
}

}  // namespace
}  // namespace vandrel
