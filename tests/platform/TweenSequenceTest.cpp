/*
 * Checks that tweens put into a sequence run on one shared timeline and that the sequence loops,
 * pauses and ends as a single tween. A test builds the timeline before the first frame, since a
 * sequence that has started takes no more parts, then steps the world and reads values and
 * callback order. Calls by target reach a sequence through the targets of its parts.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/tween/Tweens.h"
#include "TenthSecondFrames.h"

namespace vandrel {
namespace {

using TweenSequenceTest = test::TenthSecondFrames;

// The background decor's sequence: a move and a turn together, then a squash, with a relative slide
// over the whole of it; four loops back and forth end where they began.
TEST_F(TweenSequenceTest, DecorSequenceLoopedFourTimesYoyoEndsWhereItBegan) {
  Object* o = Object::Create("decor");
  Transform* t = o->transform();
  t->SetPosition({1, 0, 3});
  TweenSequence s = NewTweenSequence();
  s.Append(TweenMoveY(t, 2, 1));
  // Join starts together with the tween appended before it, so move and turn share the first
  // second and the squash makes the length 2 s.
  s.Join(TweenRotate(t, {0, 135, 0}, 1));
  s.Append(TweenLocalScaleY(t, 0.2f, 1));
  ASSERT_FLOAT_EQ(s.Duration(), 2.0f);
  // Duration() is read after the appends, so the slide gets the 2 s built so far. Placed at 0, it
  // covers the whole sequence without making it longer.
  s.Insert(0, TweenMoveX(t, 4, s.Duration()).SetRelative());
  s.SetLoops(4, LoopType::Yoyo);
  bool done = false;
  s.OnComplete([&] { done = true; });

  Frames(10);  // 1 s: the move and turn are done, the squash begins
  EXPECT_NEAR(t->position().y, 2, 1e-4f);
  EXPECT_NEAR(t->eulerAngles().y, 135, 1e-2f);
  EXPECT_NEAR(t->localScale().y, 1, 1e-4f);
  EXPECT_NEAR(t->position().x, 1 + 4 * 0.75f, 1e-4f);  // out-quad at half way
  Frames(10);  // 2 s: the end of the first pass
  EXPECT_NEAR(t->position().x, 5, 1e-4f);
  EXPECT_NEAR(t->localScale().y, 0.2f, 1e-4f);
  // Going back, the squash is undone first: the scale is 1 again while y still stands at 2.
  Frames(10);  // 3 s: half way back
  EXPECT_NEAR(t->position().y, 2, 1e-4f);
  EXPECT_NEAR(t->localScale().y, 1, 1e-4f);
  Frames(10);  // 4 s: back at the start
  EXPECT_EQ(t->position(), (Vector3{1, 0, 3}));
  EXPECT_EQ(t->rotation(), Quaternion::Euler(0, 0, 0));
  Frames(20);  // 6 s: forward again
  EXPECT_EQ(t->position(), (Vector3{5, 2, 3}));
  EXPECT_FALSE(done);
  // That makes 7.9 s of the 8 s that four passes take.
  Frames(19);
  EXPECT_FALSE(done);
  Frames(1);  // 8 s
  EXPECT_TRUE(done);
  EXPECT_FALSE(s.IsActive());
  EXPECT_EQ(t->position(), (Vector3{1, 0, 3}));
  EXPECT_EQ(t->localScale(), (Vector3{1, 1, 1}));
  EXPECT_EQ(t->rotation(), Quaternion::Euler(0, 0, 0));
}

TEST_F(TweenSequenceTest, AppendJoinInsertAndCallbacksPlaceThePartsOnTheTimeline) {
  std::vector<std::string> events;
  // Makes a callback that logs a name. It keeps only the pointer, which is fine for the string
  // literals used here.
  auto mark = [&](const char* what) { return [&events, what] { events.push_back(what); }; };
  float a = 0, b = 0, c = 0;
  TweenSequence s = NewTweenSequence();
  s.Append(TweenValue(0, 1, 1, [&](float v) { a = v; }).SetEase(Ease::Linear).OnComplete(mark("a")));
  s.Join(TweenValue(0, 1, 0.5f, [&](float v) { b = v; }).SetEase(Ease::Linear).OnComplete(mark("b")));
  s.AppendInterval(0.5f);
  s.AppendCallback(mark("after interval"));
  // The part runs from 0.2 s to 2.2 s, past the 1.5 s built so far, so it sets the new length.
  s.Insert(0.2f, TweenValue(0, 1, 2, [&](float v) { c = v; }).SetEase(Ease::Linear).OnComplete(mark("c")));
  s.OnComplete(mark("sequence"));
  EXPECT_FLOAT_EQ(s.Duration(), 2.2f);

  Frames(5);  // 0.5 s
  EXPECT_NEAR(a, 0.5f, 1e-5f);
  EXPECT_NEAR(b, 1.0f, 1e-5f);
  // c has run for 0.5 - 0.2 = 0.3 s of its 2 s, which is 0.15.
  EXPECT_NEAR(c, 0.15f, 1e-5f);
  EXPECT_EQ(events, (std::vector<std::string>{"b"}));
  Frames(10);  // 1.5 s: the interval is over
  // The order follows the timeline and not the order of the calls: b ends at 0.5 s, a at 1 s, and
  // the callback comes at 1.5 s.
  EXPECT_EQ(events, (std::vector<std::string>{"b", "a", "after interval"}));
  Frames(7);  // 2.2 s
  EXPECT_NEAR(c, 1.0f, 1e-5f);
  // Both fall at 2.2 s, and the part reports before the sequence that holds it.
  EXPECT_EQ(events, (std::vector<std::string>{"b", "a", "after interval", "c", "sequence"}));
}

TEST_F(TweenSequenceTest, PartsAreTakenOverAndAStartedSequenceTakesNoMore) {
  Object* o = Object::Create("o");
  TweenHandle part = TweenLocalMoveX(o->transform(), 1, 1);
  TweenSequence s = NewTweenSequence();
  s.Append(part);
  EXPECT_FALSE(part.IsActive());  // its handle goes quiet: the sequence drives it now
  // The part is still found by its target, now through the sequence.
  EXPECT_EQ(CountTweensOf(o->transform()), 1);
  // One frame is enough to start the sequence, which closes it to new parts.
  Frames(1);
  TweenHandle late = TweenLocalMoveY(o->transform(), 1, 1);
  s.Append(late);
  EXPECT_FLOAT_EQ(s.Duration(), 1.0f);
  EXPECT_TRUE(late.IsActive());  // still a tween of its own
}

TEST_F(TweenSequenceTest, KillByTargetStopsTheSequenceWithOrWithoutItsEnd) {
  for (bool complete : {false, true}) {
    Object* o = Object::Create("o");
    Transform* t = o->transform();
    int completions = 0;
    TweenSequence s = NewTweenSequence();
    s.Append(TweenLocalMoveX(t, 10, 1).SetEase(Ease::Linear));
    s.Append(TweenLocalMoveY(t, 10, 1).SetEase(Ease::Linear));
    s.OnComplete([&] { ++completions; });
    Frames(5);
    // Two parts on this target still count as one, because the sequence is the tween that gets
    // killed.
    EXPECT_EQ(KillTweensOf(t, complete), 1);
    EXPECT_FALSE(s.IsActive());
    Frames(20);
    if (complete) {
      // Completing also carries out the second part, which had not begun at 0.5 s.
      EXPECT_EQ(t->localPosition(), (Vector3{10, 10, 0}));
      EXPECT_EQ(completions, 1);
    } else {
      EXPECT_EQ(t->localPosition(), (Vector3{5, 0, 0}));
      EXPECT_EQ(completions, 0);
    }
    Object::DestroyNow(o);
  }
}

TEST_F(TweenSequenceTest, SequenceWithADestroyedPartTargetEndsWithoutTouchingTheRest) {
  Object* keep = Object::Create("keep");
  Object* gone = Object::Create("gone");
  std::vector<TweenEnd> ends;
  TweenSequence s = NewTweenSequence();
  s.Append(TweenLocalMoveX(keep->transform(), 10, 1).SetEase(Ease::Linear));
  s.Join(TweenLocalMoveX(gone->transform(), 10, 1));
  s.OnEnd([&](TweenEnd e) { ends.push_back(e); });
  Frames(3);
  Object::DestroyNow(gone);
  Frames(10);
  EXPECT_EQ(ends, (std::vector<TweenEnd>{TweenEnd::Killed}));
  // One lost target ends the whole sequence, so the surviving object stays at 3, where it was
  // after three frames.
  EXPECT_NEAR(keep->transform()->localPosition().x, 3, 1e-4f);
}

TEST_F(TweenSequenceTest, PauseAndPlayByTargetHoldAndResumeTheSequence) {
  Object* o = Object::Create("o");
  Transform* t = o->transform();
  TweenSequence s = NewTweenSequence();
  s.Append(TweenLocalMoveX(t, 10, 1).SetEase(Ease::Linear));
  Frames(3);
  EXPECT_EQ(PauseTweensOf(t), 1);
  EXPECT_FALSE(s.IsPlaying());
  // A full second passes while paused and must not count: the three frames before and the seven
  // after make up the duration.
  Frames(10);
  EXPECT_NEAR(t->localPosition().x, 3, 1e-4f);
  EXPECT_EQ(PlayTweensOf(t), 1);
  Frames(7);
  EXPECT_NEAR(t->localPosition().x, 10, 1e-4f);
  EXPECT_FALSE(s.IsActive());
}

TEST_F(TweenSequenceTest, WholeSequenceLoopsRestartAndWithoutEnd) {
  struct Case {
    int loops;
    LoopType type;
    std::vector<float> everyHalfSecond;  // x after 0.5 s, 1 s, ...
    int callbacks;                       // the mid-sequence callback, over all of it
  };
  const Case cases[] = {
      {2, LoopType::Restart, {5, 10, 5, 10, 10}, 2},
      {3, LoopType::Yoyo, {5, 10, 5, 0, 5, 10, 10}, 2},  // not on the way back
      {-1, LoopType::Restart, {5, 10, 5, 10, 5, 10}, 3},
  };
  for (const Case& c : cases) {
    Object* o = Object::Create("o");
    int calls = 0;
    TweenSequence s = NewTweenSequence();
    s.Append(TweenLocalMoveX(o->transform(), 10, 1).SetEase(Ease::Linear));
    // 0.25 s lies between two frames, so the callback must fire when a step passes its time, not
    // only when one lands on it.
    s.InsertCallback(0.25f, [&] { ++calls; });
    s.SetLoops(c.loops, c.type);
    for (std::size_t i = 0; i < c.everyHalfSecond.size(); ++i) {
      Frames(5);
      EXPECT_NEAR(o->transform()->localPosition().x, c.everyHalfSecond[i], 1e-4f) << c.loops << " step " << i;
    }
    // Three yoyo passes go forward, back and forward, which makes 2 calls; the endless row has run
    // three forward passes in its 3 s.
    EXPECT_EQ(calls, c.callbacks) << c.loops;
    EXPECT_EQ(s.IsActive(), c.loops < 0);
    // The endless row still runs and its callback refers to calls, so it has to stop before this
    // pass ends.
    s.Kill();
    Object::DestroyNow(o);
  }
}

}  // namespace
}  // namespace vandrel
