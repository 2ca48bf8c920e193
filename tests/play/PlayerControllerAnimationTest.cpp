// What the round asks of the figure and grendo animators.
#include <gtest/gtest.h>

#include "PlayTestScene.h"
#include "platform/anim/Animator.h"
#include "platform/core/Object.h"

namespace vandrel::test {
namespace {

// Takes the first child of the first child, where the model hangs for figures and grendos alike;
// returns null if either level or the Animator is missing.
Animator* ModelAnimator(const BlockManager* b) {
  Object* holder = b->gameObject()->GetChild(0);
  Object* model = holder ? holder->GetChild(0) : nullptr;
  return model ? model->GetComponent<Animator>() : nullptr;
}

class Animation : public PlayFixture {};

TEST_F(Animation, LaunchedFigureRisesRunsAndJumps) {
  LoadScene([](PlayerController& p) { p.grendoTemplate = nullptr; });
  StartRoundAndFill();
  Steps(10);
  Tap();
  BlockManager* f = Figures()[0];
  Animator* a = ModelAnimator(f);
  ASSERT_NE(a, nullptr);
  EXPECT_FALSE(a->GetBool("Rise_b"));
  Steps(20);
  EXPECT_TRUE(a->GetBool("Rise_b"));
  EXPECT_FALSE(a->GetBool("Jump_b"));
  // Counted from the press: 1 frame in Tap, then 20, then 260, so the figure must be running by
  // frame 281 and have jumped by 311.
  Steps(260);
  EXPECT_EQ(a->currentState(), "Running");
  EXPECT_EQ(a->GetFloat("Speed_f"), 1.0f);
  EXPECT_FALSE(a->GetBool("Grounded_b"));
  Steps(30);
  EXPECT_EQ(f->id, -1);
  EXPECT_TRUE(a->GetBool("Jump_b"));
}

TEST_F(Animation, TemplateSwitchLeavesTheRiseFlagAlone) {
  LoadScene([](PlayerController& p) {
    p.grendoTemplate = nullptr;
    // Set on the template before the round starts, so the figures instantiated from it carry the
    // switch.
    p.stickHolderTemplate->GetComponent<BlockManager>()->noRiseAnim = 1;
  });
  StartRoundAndFill();
  Steps(10);
  Tap();
  Steps(100);
  EXPECT_FALSE(ModelAnimator(Figures()[0])->GetBool("Rise_b"));
}

TEST_F(Animation, RiseFlagOnlyBelowItsHeight) {
  LoadScene([](PlayerController& p) {
    p.grendoTemplate = nullptr;
    // The rise point at 10 lies above the 3.5 limit, so the figure crosses the limit while still
    // rising.
    p.risePoint = Vector3(0, 10, 0);
    p.riseAnimMaxY = 3.5f;
  });
  StartRoundAndFill();
  Steps(10);
  Tap();
  BlockManager* f = Figures()[0];
  Animator* a = ModelAnimator(f);
  while (LocalPos(f).y < 4) Step();
  // Cleared by hand above the limit: if the round still set the flag there, the next five frames
  // would bring it back.
  a->SetBool("Rise_b", false);
  Steps(5);
  EXPECT_FALSE(a->GetBool("Rise_b"));
}

TEST_F(Animation, GrendoTurnsAwayIntoItsThirdState) {
  LoadScene([](PlayerController& p) { p.sticksPerRound = 0; });
  pc().StartRound();
  Step();
  // Held as a Ref because the grendo may be destroyed while stepping; the loop then ends and the
  // assertion reports it.
  Ref<BlockManager> g(LiveGrendos()[0]);
  while (g && g->state != BlockState::Leave) Step();
  ASSERT_TRUE(g);
  EXPECT_EQ(ModelAnimator(g.get())->currentState(), "leave");
}

TEST_F(Animation, KilledGrendoPlaysDead) {
  LoadScene();
  StartRoundAndFill();
  BlockManager* front = Figures()[0];
  front->power = 10;
  Ref<BlockManager> g(LiveGrendos()[0]);
  while (g && g->id == 0 && front->kind == BlockKind::Figure) Step();
  ASSERT_TRUE(g);
  EXPECT_EQ(g->id, -1);
  EXPECT_EQ(ModelAnimator(g.get())->currentState(), "dead");
  EXPECT_TRUE(LiveGrendos().size() == 1u);  // it left the list at once
}

}  // namespace
}  // namespace vandrel::test
