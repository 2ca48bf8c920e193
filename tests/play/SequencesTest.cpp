/*
 * Samples a target's transform at two-second marks while its component plays four legs, out and
 * back twice, and then checks that it rests. A second test leaves the target unset and expects ten
 * frames to move nothing.
 */
#include <gtest/gtest.h>

#include "platform/core/Object.h"
#include "platform/core/Transform.h"
#include "play/Sequences.h"
#include "support/WorldFixture.h"

namespace vandrel {
namespace {

class SequencesTest : public test::WorldFixture {
 protected:
  // At 0.02 s a frame, two seconds are 100 frames, fine enough for the tolerances below.
  SequencesTest() { world().SetFrameTime(0.02); }
};

TEST_F(SequencesTest, RisesTurnsFlattensAndDriftsThenComesBackAfterEightSeconds) {
  Object* decor = Object::Create("Decor");
  decor->transform()->SetPosition({1, 0.5f, 3});
  decor->AddComponent<Sequences>()->target = decor->transform();
  Step();  // start
  StepSeconds(2.0);
  Transform* t = decor->transform();
  // From the start at (1, 0.5, 3) the outward leg adds 1.5 to y and 4 to x.
  EXPECT_NEAR(t->position().y, 2.0f, 0.05f);
  EXPECT_NEAR(t->position().x, 5.0f, 0.05f);
  EXPECT_NEAR(t->localScale().y, 0.2f, 0.05f);
  EXPECT_NEAR(t->eulerAngles().y, 135.0f, 0.5f);
  StepSeconds(2.0);  // back (the eased ends move fast, so within a frame's worth)
  EXPECT_NEAR(t->position().x, 1.0f, 0.15f);
  EXPECT_NEAR(t->position().y, 0.5f, 0.15f);
  EXPECT_NEAR(t->localScale().y, 1.0f, 0.15f);
  StepSeconds(2.0);  // out again on the third run
  EXPECT_NEAR(t->position().x, 5.0f, 0.15f);
  EXPECT_NEAR(t->position().y, 2.0f, 0.15f);
  // The extra 0.2 s runs past the eight-second end, so the resting values can be held to a much
  // tighter tolerance.
  StepSeconds(2.2);
  EXPECT_NEAR(t->position().x, 1.0f, 1e-3f);
  EXPECT_NEAR(t->position().y, 0.5f, 1e-3f);
  EXPECT_NEAR(t->position().z, 3.0f, 1e-4f);
  EXPECT_NEAR(t->localScale().y, 1.0f, 1e-3f);
  // Played out: nothing moves any more.
  const Vector3 rest = t->position();
  StepSeconds(1.0);
  EXPECT_EQ(t->position(), rest);
}

TEST_F(SequencesTest, WithoutATargetNothingHappens) {
  Object* decor = Object::Create("Decor");
  decor->AddComponent<Sequences>();
  Step(10);
  EXPECT_EQ(decor->transform()->position(), Vector3(0, 0, 0));
}

}  // namespace
}  // namespace vandrel
