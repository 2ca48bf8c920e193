/*
 * Drives an Animator through a small controller of looping and one-time states, and checks which
 * state is current, how far it has got and how a cross-fade blends. The fixture attaches the
 * controller before each test body, so the animator already stands in its first state. Frames(n)
 * then moves the clock by n tenths of a second, and the expected values follow from that time and
 * the state lengths.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/anim/Animator.h"
#include "platform/core/Object.h"
#include "TenthSecondFrames.h"

namespace vandrel {
namespace {

class AnimatorTest : public test::TenthSecondFrames {
 protected:
  AnimatorTest() {
    // The first state added is the one the animator starts in. The false makes "dead" stop at its
    // end instead of looping.
    controller->AddState("Idle", 2.0f).AddState("Running", 0.5f).AddState("dead", 1.0f, false);
    controller->AddFloat("Speed_f", 0.5f).AddBool("Grounded_b", true);
    Object* model = Object::Create("model");
    animator = model->AddComponent<Animator>();
    animator->SetController(controller);
  }

  std::shared_ptr<AnimatorController> controller = std::make_shared<AnimatorController>("Stick");
  Animator* animator = nullptr;
};

TEST_F(AnimatorTest, ControllerStartsItsDefaultStateAndParameters) {
  EXPECT_EQ(animator->currentState(), "Idle");
  EXPECT_FLOAT_EQ(animator->GetFloat("Speed_f"), 0.5f);
  EXPECT_TRUE(animator->GetBool("Grounded_b"));
  animator->SetFloat("Speed_f", 5);
  animator->SetBool("Grounded_b", false);
  test::LogCapture logs;
  animator->SetFloat("Grounded_b", 1);  // wrong type: ignored and logged
  animator->SetBool("Missing", true);
  EXPECT_FLOAT_EQ(animator->GetFloat("Speed_f"), 5);
  EXPECT_FALSE(animator->GetBool("Grounded_b"));
  // Setting an unknown name must not create a parameter.
  EXPECT_EQ(animator->bools().count("Missing"), 0u);
  EXPECT_TRUE(logs.Contains("Missing"));

  // Another controller resets states and parameters to its own.
  auto other = std::make_shared<AnimatorController>("Grendo");
  other->AddState("Swim").AddFloat("Speed_f", 2);
  animator->SetController(other);
  EXPECT_EQ(animator->currentState(), "Swim");
  EXPECT_FLOAT_EQ(animator->GetFloat("Speed_f"), 2);
}

TEST_F(AnimatorTest, CrossFadeBlendsOverItsTimeAndStatesKeepTime) {
  Frames(5);
  EXPECT_NEAR(animator->normalizedTime(), 0.25f, 1e-5f);
  animator->CrossFade("Running", 0.5f);
  EXPECT_EQ(animator->currentState(), "Running");
  EXPECT_EQ(animator->previousState(), "Idle");
  EXPECT_FLOAT_EQ(animator->blendWeight(), 0);
  // 0.2 s of the 0.5 s fade gives weight 0.4. Idle runs on while it fades out: 0.7 s of 2.0 s is
  // 0.35.
  Frames(2);
  EXPECT_NEAR(animator->blendWeight(), 0.4f, 1e-5f);
  EXPECT_NEAR(animator->previousNormalizedTime(), 0.35f, 1e-5f);
  Frames(3);
  EXPECT_FALSE(animator->isInTransition());
  EXPECT_FLOAT_EQ(animator->blendWeight(), 1);
  // Running has now had ten frames since the fade began: 1.0 s over its 0.5 s length is 2.0.
  Frames(5);
  EXPECT_NEAR(animator->normalizedTime(), 2.0f, 1e-4f);  // a looping state counts on

  animator->CrossFade("dead", 0);  // at once, from its start
  EXPECT_FALSE(animator->isInTransition());
  Frames(15);
  EXPECT_FLOAT_EQ(animator->normalizedTime(), 1.0f);  // held at its end

  test::LogCapture logs;
  // An unknown state is logged and leaves the current one in place.
  animator->CrossFade("Flying", 0.2f);
  EXPECT_EQ(animator->currentState(), "dead");
  EXPECT_TRUE(logs.Contains("Flying"));
}

TEST_F(AnimatorTest, HiddenOrDisabledAnimatorsStandStillAndCopiesKeepTheirSettings) {
  animator->gameObject()->SetActive(false);
  Frames(5);
  EXPECT_FLOAT_EQ(animator->currentStateTime(), 0);
  animator->gameObject()->SetActive(true);
  animator->applyRootMotion = false;
  animator->speed = 2;
  // Five frames at double speed make 1.0 s, so the hidden frames before them added nothing.
  Frames(5);
  EXPECT_NEAR(animator->currentStateTime(), 1.0f, 1e-5f);

  Object* copy = Object::Instantiate(*animator->gameObject());
  auto* a = copy->GetComponent<Animator>();
  ASSERT_NE(a, nullptr);
  EXPECT_FALSE(a->applyRootMotion);
  EXPECT_EQ(a->controller(), controller);
  Frames(1);
  EXPECT_GT(a->currentStateTime(), 0);  // the copy is driven too
}

}  // namespace
}  // namespace vandrel
