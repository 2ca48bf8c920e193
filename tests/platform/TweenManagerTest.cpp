/*
 * Runs tweens inside a real world, mostly in frames of a tenth of a second, and checks what they
 * write, when they call back and when their handles go inactive. A test makes tweens with the free
 * functions, steps the world and reads the values back. Making a tween writes nothing yet, so
 * settings chained onto its handle still count, and so do changes to its target before the first
 * update. Callbacks capture the tests' locals by reference, so a tween that outlives a loop pass
 * has to be killed within it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/tween/Tweens.h"
#include "TenthSecondFrames.h"

namespace vandrel {
namespace {

// Something on an object that is not its transform, with a value to tween.
class Gauge : public Component {
 public:
  float fill = 1;
  Color tint = Color::white();
};

class TweenManagerTest : public test::TenthSecondFrames {
 protected:
  // Asks the current world on each call instead of keeping a reference, because Restart() replaces
  // the world and its modules.
  [[nodiscard]] TweenManager& tweens() { return world().GetModule<TweenManager>(); }
};

TEST_F(TweenManagerTest, EasingsShapeTheWayAtKnownFractions) {
  struct Case {
    Ease ease;
    // When false, SetEase is not called, so that row checks the ease a tween has without being
    // given one.
    bool setEase;
    float atHalf;
  };
  const Case cases[] = {
      {Ease::OutQuad, false, 7.5f},  // the default: 10 * (1 - 0.5^2)
      {Ease::Linear, true, 5.0f},
      {Ease::OutBack, true, 10.876975f},
      {Ease::OutBounce, true, 7.65625f},
      {Ease::InOutBounce, true, 5.0f},
  };
  for (const Case& c : cases) {
    // No row expects -1, so a tween that fails to write shows up at once.
    float value = -1;
    bool done = false;
    TweenHandle h = TweenValue(0, 10, 1, [&](float v) { value = v; }).OnComplete([&] { done = true; });
    if (c.setEase) h.SetEase(c.ease);
    Frames(5);
    EXPECT_NEAR(value, c.atHalf, 1e-4f) << static_cast<int>(c.ease);
    EXPECT_TRUE(h.IsActive());
    Frames(5);
    // Whatever the curve does on the way, 10.876975 for out-back at half time included, the last
    // write is the end value itself.
    EXPECT_NEAR(value, 10.0f, 1e-5f);
    EXPECT_TRUE(done);
    EXPECT_FALSE(h.IsActive());
  }
}

TEST_F(TweenManagerTest, RelativeMovesAddToTheValueAtTheStart) {
  Object* o = Object::Create("o");
  o->transform()->SetLocalPosition({1, 2, 3});
  TweenLocalMove(o->transform(), {10, 0, -1}, 1).SetRelative();
  o->transform()->SetLocalPosition({2, 2, 3});  // before the first update: this is the start
  Frames(10);
  // The offset is added to the start taken at the first update: (2, 2, 3) + (10, 0, -1). A start
  // taken inside the call would give x = 11.
  EXPECT_EQ(o->transform()->localPosition(), (Vector3{12, 2, 2}));
}

TEST_F(TweenManagerTest, StartValueIsTakenWhenTheDelayRunsOut) {
  Object* o = Object::Create("o");
  TweenHandle h = TweenLocalMoveX(o->transform(), 10, 1).SetDelay(0.5f).SetEase(Ease::Linear);
  Frames(2);
  // This is 0.2 s into a delay of 0.5 s. The tween has not read its start yet, so it will run from
  // 4 and not from the 0 that held when it was made.
  o->transform()->SetLocalPosition({4, 0, 0});
  Frames(3);  // the delay ends here, exactly, with nothing left over
  EXPECT_FLOAT_EQ(o->transform()->localPosition().x, 4);
  EXPECT_TRUE(h.IsActive());
  Frames(5);
  EXPECT_NEAR(o->transform()->localPosition().x, 7, 1e-4f);  // halfway from 4 to 10
  Frames(5);
  EXPECT_FLOAT_EQ(o->transform()->localPosition().x, 10);
  EXPECT_FALSE(h.IsActive());
}

TEST_F(TweenManagerTest, ShortcutsChangeOnlyTheirPropertyAndAxis) {
  struct Case {
    const char* name;
    // A plain function pointer is enough because the lambdas in the table capture nothing, and it
    // lets a row hold the very call under test.
    TweenHandle (*start)(Transform*);
    // The values expected once the tween is over. A row lists all three, so a shortcut that also
    // wrote another axis or property would fail.
    Vector3 position, localPosition, localScale;
  };
  // The parent sits at (5, 5, 5), the child at local (1, 1, 1): world (6, 6, 6).
  const Case cases[] = {
      {"move", [](Transform* t) { return TweenMove(t, {0, 1, 2}, 1); }, {0, 1, 2}, {-5, -4, -3}, {1, 1, 1}},
      {"moveX", [](Transform* t) { return TweenMoveX(t, 0, 1); }, {0, 6, 6}, {-5, 1, 1}, {1, 1, 1}},
      {"moveY", [](Transform* t) { return TweenMoveY(t, 0, 1); }, {6, 0, 6}, {1, -5, 1}, {1, 1, 1}},
      {"moveZ", [](Transform* t) { return TweenMoveZ(t, 0, 1); }, {6, 6, 0}, {1, 1, -5}, {1, 1, 1}},
      {"moveZ+", [](Transform* t) { return TweenMoveZ(t, 3, 1).SetRelative(); }, {6, 6, 9}, {1, 1, 4}, {1, 1, 1}},
      {"localMove", [](Transform* t) { return TweenLocalMove(t, {0, 1, 2}, 1); }, {5, 6, 7}, {0, 1, 2}, {1, 1, 1}},
      {"localMoveX", [](Transform* t) { return TweenLocalMoveX(t, 3, 1); }, {8, 6, 6}, {3, 1, 1}, {1, 1, 1}},
      {"localMoveY", [](Transform* t) { return TweenLocalMoveY(t, 3, 1); }, {6, 8, 6}, {1, 3, 1}, {1, 1, 1}},
      {"localMoveZ", [](Transform* t) { return TweenLocalMoveZ(t, 3, 1); }, {6, 6, 8}, {1, 1, 3}, {1, 1, 1}},
      {"localMoveX+", [](Transform* t) { return TweenLocalMoveX(t, -1024, 0).SetRelative(); },
       {-1018, 6, 6}, {-1023, 1, 1}, {1, 1, 1}},
      {"localScale", [](Transform* t) { return TweenLocalScale(t, Vector3{2, 3, 4}, 1); }, {6, 6, 6}, {1, 1, 1}, {2, 3, 4}},
      {"localScale1", [](Transform* t) { return TweenLocalScale(t, 0.6f, 1); }, {6, 6, 6}, {1, 1, 1}, {0.6f, 0.6f, 0.6f}},
      {"localScaleX", [](Transform* t) { return TweenLocalScaleX(t, 2, 1); }, {6, 6, 6}, {1, 1, 1}, {2, 1, 1}},
      {"localScaleY", [](Transform* t) { return TweenLocalScaleY(t, 0.2f, 1); }, {6, 6, 6}, {1, 1, 1}, {1, 0.2f, 1}},
      {"localScaleZ", [](Transform* t) { return TweenLocalScaleZ(t, 0, 1); }, {6, 6, 6}, {1, 1, 1}, {1, 1, 0}},
  };
  // The parent is only shifted by 5, so world and local differ by 5 on each axis: moveX to world 0
  // must write local 0 - 5 = -5, and localMoveX to 3 must read 5 + 3 = 8 in the world. A new pair
  // of objects for each row keeps one row's result out of the next.
  for (const Case& c : cases) {
    Object* parent = Object::Create("parent");
    parent->transform()->SetPosition({5, 5, 5});
    Object* child = Object::Create("child", parent);
    child->transform()->SetLocalPosition({1, 1, 1});
    TweenHandle h = c.start(child->transform());
    EXPECT_TRUE(h.IsActive()) << c.name;
    // Ten frames are the full second the rows last; the row with duration 0 is over earlier and
    // must hold its value until then.
    Frames(10);
    EXPECT_FALSE(h.IsActive()) << c.name;
    EXPECT_EQ(child->transform()->position(), c.position) << c.name;
    EXPECT_EQ(child->transform()->localPosition(), c.localPosition) << c.name;
    EXPECT_EQ(child->transform()->localScale(), c.localScale) << c.name;
    EXPECT_EQ(child->transform()->localRotation(), Quaternion::identity()) << c.name;
    Object::DestroyNow(parent);
  }
}

TEST_F(TweenManagerTest, RotationsTurnTheShortestWay) {
  Object* o = Object::Create("o");
  o->transform()->SetLocalEulerAngles({0, 350, 0});
  // From 350 to 10 the short way is 20 degrees. Blending the angles as plain numbers would stand
  // at (350 + 10) / 2 = 180 half way.
  TweenLocalRotate(o->transform(), {0, 10, 0}, 1).SetEase(Ease::Linear);
  Frames(5);
  EXPECT_EQ(o->transform()->localRotation(), Quaternion::identity());  // through 0, not through 180
  Frames(5);
  EXPECT_EQ(o->transform()->localRotation(), Quaternion::Euler(0, 10, 0));

  Object* parent = Object::Create("parent");
  parent->transform()->SetLocalEulerAngles({0, 90, 0});
  Object* child = Object::Create("child", parent);
  // The target is a world rotation under a parent turned by 90, so the local rotation has to end
  // at 135 - 90 = 45.
  TweenRotate(child->transform(), {0, 135, 0}, 1);
  Frames(10);
  EXPECT_EQ(child->transform()->rotation(), Quaternion::Euler(0, 135, 0));
  EXPECT_EQ(child->transform()->localRotation(), Quaternion::Euler(0, 45, 0));
}

TEST_F(TweenManagerTest, LoopsRestartYoyoAndRunWithoutEnd) {
  struct Case {
    // Counts the passes in total, not the repeats after the first; a negative count runs without
    // end.
    int loops;
    LoopType type;
    std::vector<float> everyHalfSecond;  // x after 0.5 s, 1 s, 1.5 s, ...
  };
  // A reading right at the end of a pass shows that pass's end: Restart gives 10 at 1 s, not 0,
  // and is back at 5 half a second later. The finite rows go on for one reading after completion,
  // to show that the value stays put.
  const Case cases[] = {
      {2, LoopType::Yoyo, {5, 10, 5, 0, 0}},
      {3, LoopType::Restart, {5, 10, 5, 10, 5, 10, 10}},
      {-1, LoopType::Yoyo, {5, 10, 5, 0, 5, 10, 5, 0, 5}},
  };
  for (const Case& c : cases) {
    Object* o = Object::Create("o");
    int completions = 0;
    TweenHandle h = TweenLocalMoveX(o->transform(), 10, 1)
                        .SetEase(Ease::Linear)
                        .SetLoops(c.loops, c.type)
                        .OnComplete([&] { ++completions; });
    for (size_t i = 0; i < c.everyHalfSecond.size(); ++i) {
      Frames(5);
      EXPECT_NEAR(o->transform()->localPosition().x, c.everyHalfSecond[i], 1e-4f) << c.loops << " step " << i;
    }
    EXPECT_EQ(h.IsActive(), c.loops < 0);
    // Completion belongs to the whole tween and not to each pass, so three loops report it once
    // and an endless tween does not report it.
    EXPECT_EQ(completions, c.loops < 0 ? 0 : 1);
    // The endless row is still running here and its callback refers to completions, which goes out
    // of scope with this pass. For the finite rows the handle is already inactive.
    h.Kill();
    Object::DestroyNow(o);
  }
}

TEST_F(TweenManagerTest, JumpHopsOnTheWayToItsEnd) {
  Object* o = Object::Create("o");
  o->transform()->SetLocalPosition({0, 5, 0});
  // A relative move by zero leaves only the hop: from 5 up by 30 to 35 at half time, and down to 5
  // again. Each loop must start from the same 5, or the later readings would drift.
  TweenLocalJump(o->transform(), {0, 0, 0}, 30, 1, 1).SetRelative().SetLoops(-1);
  Frames(5);
  EXPECT_NEAR(o->transform()->localPosition().y, 35, 1e-3f);
  Frames(5);
  EXPECT_NEAR(o->transform()->localPosition().y, 5, 1e-3f);
  Frames(25);  // without end: at the top again at 3.5 s
  EXPECT_NEAR(o->transform()->localPosition().y, 35, 1e-3f);

  Object* p = Object::Create("p");
  TweenLocalJump(p->transform(), {8, 0, 0}, 2, 2, 1).SetEase(Ease::Linear);
  Frames(2);  // a quarter of the way, which is the top of the first of two hops... at 0.2 s
  EXPECT_NEAR(p->transform()->localPosition().x, 1.6f, 1e-4f);
  // At 0.2 of the way the first of the two hops is 0.4 done. The arc 4 * p * (1 - p) gives 0.96
  // there, times the height 2 makes 1.92.
  EXPECT_NEAR(p->transform()->localPosition().y, 2 * 4 * 0.4f * 0.6f, 1e-4f);
  Frames(8);
  EXPECT_EQ(p->transform()->localPosition(), (Vector3{8, 0, 0}));
}

TEST_F(TweenManagerTest, KillLeavesValuesWhereTheyStandCompleteSetsTheEnd) {
  Object* o = Object::Create("o");
  std::vector<std::string> log;
  TweenHandle stand = TweenLocalMoveX(o->transform(), 10, 1)
                          .SetEase(Ease::Linear)
                          .OnComplete([&] { log.push_back("stand complete"); })
                          .OnEnd([&](TweenEnd e) { log.push_back(e == TweenEnd::Killed ? "stand killed" : "stand ended"); });
  Frames(3);
  // Kill() without an argument leaves x at 3 and reports Killed through OnEnd; OnComplete stays
  // silent.
  stand.Kill();
  EXPECT_NEAR(o->transform()->localPosition().x, 3, 1e-4f);
  EXPECT_FALSE(stand.IsActive());

  // Completing a yoyo of two ends where it began; completing a tween still in its delay takes its
  // start value then.
  TweenHandle yoyo = TweenLocalMoveY(o->transform(), 10, 1).SetLoops(2, LoopType::Yoyo).OnComplete([&] {
    log.push_back("yoyo complete");
  });
  TweenHandle later = TweenLocalScale(o->transform(), 3.0f, 1).SetDelay(5).OnEnd([&](TweenEnd e) {
    log.push_back(e == TweenEnd::Completed ? "later completed" : "later killed");
  });
  Frames(3);
  EXPECT_EQ(CountTweensOf(o->transform()), 2);
  // Passing true completes the tweens instead of dropping them. The return value counts the tweens
  // ended, here the yoyo and the one still waiting; the one killed above no longer counts.
  EXPECT_EQ(KillTweensOf(o->transform(), true), 2);
  EXPECT_EQ(CountTweensOf(o->transform()), 0);
  // x is still the 3 left by the killed tween, and y is back at 0 because the second yoyo pass
  // ends at the start.
  EXPECT_EQ(o->transform()->localPosition(), (Vector3{3, 0, 0}));
  EXPECT_EQ(o->transform()->localScale(), (Vector3{3, 3, 3}));
  EXPECT_FALSE(yoyo.IsActive());
  EXPECT_FALSE(later.IsActive());
  // Two more seconds show that nothing ended above reports a second time.
  Frames(20);
  EXPECT_EQ(log, (std::vector<std::string>{"stand killed", "yoyo complete", "later completed"}));
}

TEST_F(TweenManagerTest, ZeroDurationCompletesAtTheNextUpdateNotInsideTheCall) {
  Object* o = Object::Create("o");
  o->transform()->SetLocalPosition({512, 0, 0});
  int calls = 0;
  TweenHandle h = TweenLocalMoveX(o->transform(), -1024, 0).SetRelative().OnComplete([&] { ++calls; });
  // The caller may still be chaining settings or storing the handle, so nothing may be called or
  // written before the world steps.
  EXPECT_EQ(calls, 0);
  EXPECT_FLOAT_EQ(o->transform()->localPosition().x, 512);
  EXPECT_TRUE(h.IsActive());
  // With no duration the length of the step does not matter: one update takes the start and writes
  // the end, 512 - 1024 = -512.
  world().Step(0.016);
  EXPECT_EQ(calls, 1);
  EXPECT_FLOAT_EQ(o->transform()->localPosition().x, -512);
  EXPECT_FALSE(h.IsActive());
}

TEST_F(TweenManagerTest, TweensMadeDuringAnUpdateStartInTheNextOne) {
  int second = 0;
  TweenHandle inner;
  // The inner timer is made while the manager is in its update. Were it run in that same update,
  // second would already be 1 after the first step, and a callback that keeps making timers
  // without delay could hold one update forever.
  DelayedCall(0, [&] { inner = DelayedCall(0, [&] { ++second; }); });
  world().Step(0.016);
  EXPECT_TRUE(inner.IsActive());
  EXPECT_EQ(second, 0);
  world().Step(0.016);
  EXPECT_EQ(second, 1);
}

TEST_F(TweenManagerTest, FixedClockTimerFiresOnTheRightFixedStep) {
  std::vector<double> firedAt;
  bool inFixed = false;
  int normalCalls = 0;
  DelayedCall(0.1f, [&] {
    // Inside a fixed step time() must give that step's own time, 0.1, although the frame around it
    // ends at 0.105.
    firedAt.push_back(world().time());
    inFixed = world().inFixedStep();
  }).SetUpdate(UpdateClock::Fixed);
  DelayedCall(0.1f, [&] { ++normalCalls; });
  // Frames of 15 ms: the fifth fixed step (0.1 s) runs in the seventh frame (105 ms).
  for (int frame = 1; frame <= 6; ++frame) world().Step(0.015);
  // Six frames make 90 ms: four fixed steps of 20 ms, and short of 0.1 s on the frame clock as
  // well.
  EXPECT_TRUE(firedAt.empty());
  EXPECT_EQ(normalCalls, 0);
  world().Step(0.015);
  ASSERT_EQ(firedAt.size(), 1u);
  EXPECT_NEAR(firedAt[0], 0.1, 1e-9);
  EXPECT_TRUE(inFixed);
  EXPECT_EQ(normalCalls, 1);  // 105 ms of frames is past 0.1 s on the frame clock too
  // Another 0.3 s shows that the timer fires once and does not repeat.
  for (int frame = 0; frame < 20; ++frame) world().Step(0.015);
  EXPECT_EQ(firedAt.size(), 1u);

  // Thirty fixed steps make 0.6 s exactly, not one step late from summing 0.02 thirty times.
  int steps = 0;
  // Flipping the sign marks the moment of firing and stops the loop below, while keeping the
  // number of steps counted so far. This works because the count is above zero by then.
  DelayedCall(0.6f, [&] { steps = -steps; }).SetUpdate(UpdateClock::Fixed);
  // The limit of 40 ends the loop even if the timer does not fire; steps would then be 40 and the
  // check below fails.
  for (int i = 0; i < 40 && steps >= 0; ++i) {
    world().Step(0.02);
    if (steps >= 0) ++steps;
  }
  EXPECT_EQ(steps, -29);  // fired during the thirtieth step, before it was counted
}

TEST_F(TweenManagerTest, TweenOfADestroyedTargetEndsWithoutTouchingIt) {
  Object* o = Object::Create("o");
  auto* gauge = o->AddComponent<Gauge>();
  int writesAfterDestroy = 0;
  bool destroyed = false, completed = false;
  std::vector<TweenEnd> ends;
  TweenHandle fill = TweenTo(
                         gauge, [gauge] { return gauge->fill; },
                         [gauge, &destroyed, &writesAfterDestroy](float v) {
                           // gauge is a raw pointer and dangles once the object is destroyed, so
                           // the setter must not be called again at all. Counting comes before the
                           // write so that such a call is recorded first.
                           if (destroyed) ++writesAfterDestroy;
                           gauge->fill = v;
                         },
                         0.0f, 1)
                         .OnComplete([&] { completed = true; })
                         .OnEnd([&](TweenEnd e) { ends.push_back(e); });
  // This one targets the transform and the other the component, so both kinds of target are lost
  // with one object.
  TweenHandle move = TweenLocalMoveX(o->transform(), 10, 1).OnComplete([&] { completed = true; });
  Frames(3);
  Object::DestroyNow(o);
  // Set only after DestroyNow, so writes up to and including the destruction are not counted.
  destroyed = true;
  Frames(10);
  EXPECT_EQ(writesAfterDestroy, 0);
  EXPECT_FALSE(completed);
  // Losing the target counts as Killed, reported exactly once, and not as a completion.
  EXPECT_EQ(ends, (std::vector<TweenEnd>{TweenEnd::Killed}));
  EXPECT_FALSE(fill.IsActive());
  EXPECT_FALSE(move.IsActive());
  EXPECT_EQ(tweens().activeCount(), 0);
}

TEST_F(TweenManagerTest, TimerTiedToAnOwnerDiesWithIt) {
  Object* o = Object::Create("o");
  auto* owner = o->AddComponent<Gauge>();
  int calls = 0;
  // The third argument ties the timer to the component. Without it, as in the next call, a timer
  // has no target whose end could stop it.
  DelayedCall(0.5f, [&] { ++calls; }, owner).SetUpdate(UpdateClock::Fixed);
  DelayedCall(0.5f, [&] { calls += 10; });  // free-standing: keeps going
  Frames(2);
  Object::Destroy(o);  // at the end of this frame's updates
  Frames(10);
  // Only the free timer has added its 10; had the tied one fired too, the sum would be 11.
  EXPECT_EQ(calls, 10);
}

TEST_F(TweenManagerTest, PausingOneTargetLeavesAnotherTargetOnTheSameObjectRunning) {
  Object* o = Object::Create("o");
  auto* gauge = o->AddComponent<Gauge>();
  TweenLocalMoveX(o->transform(), 10, 1).SetEase(Ease::Linear);
  TweenHandle fill =
      TweenTo(gauge, [gauge] { return gauge->fill; }, [gauge](float v) { gauge->fill = v; }, 0.0f, 1).SetEase(Ease::Linear);
  Frames(2);
  // Targets are matched one by one: the transform's tween is held, while the gauge's tween on the
  // same object runs on.
  EXPECT_EQ(PauseTweensOf(o->transform()), 1);
  Frames(3);
  EXPECT_NEAR(o->transform()->localPosition().x, 2, 1e-4f);
  // fill goes from 1 down to 0, so it stands at 0.5 after five frames, while x has kept the 2 it
  // had when paused.
  EXPECT_NEAR(gauge->fill, 0.5f, 1e-4f);
  EXPECT_TRUE(fill.IsPlaying());
  EXPECT_EQ(PlayTweensOf(o->transform()), 1);
  Frames(3);
  // The pause costs no progress: two tenths before it and three after it make 5.
  EXPECT_NEAR(o->transform()->localPosition().x, 5, 1e-4f);
  EXPECT_EQ(KillTweensOf(gauge), 1);
  EXPECT_EQ(CountTweensOf(o->transform()), 1);
  EXPECT_EQ(CountTweensOf(o), 0);  // the object is a target of its own
}

TEST_F(TweenManagerTest, AssetsAndPartsOfComponentsAreTargetsOfTheirOwn) {
  struct Material {
    Color color = Color::white();
  };
  auto material = std::make_shared<Material>();
  // The lambdas hold a plain pointer on purpose. A captured shared_ptr would be a holder itself,
  // and the reset() below would not free the material.
  Material* raw = material.get();
  TweenHandle fade =
      TweenTo(material, [raw] { return raw->color; }, [raw](Color c) { raw->color = c; }, Color::clear(), 1);
  Object* o = Object::Create("o");
  auto* gauge = o->AddComponent<Gauge>();
  // The field is the target, named together with the component it is part of. It is counted under
  // the field only, so the gauge itself has no tweens.
  TweenTarget tint(&gauge->tint, *gauge);
  TweenTo(tint, [gauge] { return gauge->tint; }, [gauge](Color c) { gauge->tint = c; }, Color::red(), 1);
  EXPECT_EQ(CountTweensOf(material), 1);
  EXPECT_EQ(CountTweensOf(tint), 1);
  EXPECT_EQ(CountTweensOf(gauge), 0);
  Frames(10);
  EXPECT_EQ(gauge->tint, Color::red());

  TweenTo(material, [raw] { return raw->color; }, [raw](Color c) { raw->color = c; }, Color::white(), 1);
  Frames(2);
  material.reset();  // the last holder lets go: the tween must not write into the freed asset
  Frames(10);
  // The first fade ended by itself after its second, the tint likewise, and the last one went with
  // the material.
  EXPECT_EQ(tweens().activeCount(), 0);
  EXPECT_FALSE(fade.IsActive());
}

TEST_F(TweenManagerTest, CallbacksMayKillAndMakeTweensSafely) {
  Object* o = Object::Create("o");
  TweenHandle other = TweenLocalMoveY(o->transform(), 5, 2);
  TweenHandle remade;
  // This runs at 0.5 s, in the middle of the manager's update, and both ends a tween and adds one
  // there. The update has to cope with its set of tweens changing under it.
  TweenLocalMoveX(o->transform(), 10, 0.5f).OnComplete([&] {
    KillTweensOf(o->transform(), true);  // completes the other one, from inside a step
    remade = TweenLocalMoveZ(o->transform(), 1, 0.5f);
  });
  Frames(5);
  EXPECT_FALSE(other.IsActive());
  EXPECT_FLOAT_EQ(o->transform()->localPosition().y, 5);
  EXPECT_TRUE(remade.IsActive());
  // The new tween begins with the next update, so its 0.5 s takes exactly these five frames.
  Frames(5);
  EXPECT_EQ(o->transform()->localPosition(), (Vector3{10, 5, 1}));
}

TEST_F(TweenManagerTest, HandlesReadInactiveOnceTheWorldIsGone) {
  Object* o = Object::Create("o");
  int calls = 0;
  TweenHandle h = TweenLocalMoveX(o->transform(), 10, 1).OnComplete([&] { ++calls; }).OnEnd([&](TweenEnd) { ++calls; });
  TweenSequence s = NewTweenSequence();
  s.Append(TweenLocalMoveY(o->transform(), 3, 1)).AppendCallback([&] { ++calls; });
  Frames(2);
  Restart();  // the old world, its objects and its running tweens go
  // A world that goes away ends its tweens silently: not even OnEnd is called, since what the
  // callbacks refer to may be gone as well.
  EXPECT_EQ(calls, 0);
  EXPECT_FALSE(h.IsActive());
  EXPECT_FALSE(s.IsActive());
  // On a handle whose tween is gone, Kill does nothing, even when asked to complete.
  h.Kill(true);
  s.Append(TweenValue(0, 1, 1, nullptr));  // made in the new world, not taken by the old sequence
  EXPECT_EQ(calls, 0);
  // The one active tween is the value tween just made, which the old sequence did not take over.
  EXPECT_EQ(world().GetModule<TweenManager>().activeCount(), 1);
}

}  // namespace
}  // namespace vandrel
