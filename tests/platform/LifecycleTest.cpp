/*
 * Pins down the order in which a component's callbacks run across frames, activation changes,
 * destruction and quitting. Recorder writes a "tag:event" line for each callback through the
 * global journal pointer, which the fixture aims at its own log_ for the length of one test. Most
 * tests step the world once to get the start callback out of the way, clear the log, perform one
 * action and compare the whole log, so an extra callback fails them as surely as a missing one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "support/WorldFixture.h"

namespace vandrel {
namespace {

// Null outside a LifecycleTest, in which case the recorders write nothing.
std::vector<std::string>* journal = nullptr;

class Recorder : public Component {
 public:
  // Tests set this after AddComponent returns. On an active object the wake and enable lines are
  // written before that and so still carry "r".
  std::string tag = "r";
  // Turns off only the update and fixed lines, for tests that look at rarer callbacks.
  bool logUpdates = true;

 protected:
  void OnWake() override { Note("wake"); }
  void OnEnable() override { Note("enable"); }
  void OnStart() override { Note("start"); }
  void OnUpdate() override {
    if (logUpdates) Note("update");
  }
  void OnFixedUpdate() override {
    if (logUpdates) Note("fixed");
  }
  void OnDisable() override { Note("disable"); }
  void OnDestroy() override { Note("destroy"); }
  void OnApplicationQuit() override { Note("quit"); }

 private:
  void Note(const char* what) {
    if (journal) journal->push_back(tag + ":" + what);
  }
};

class LifecycleTest : public test::WorldFixture {
 protected:
  LifecycleTest() { journal = &log_; }
  // This body runs before log_ and the base fixture are destroyed, so a callback fired during
  // their teardown finds a null journal instead of a dead vector.
  ~LifecycleTest() override { journal = nullptr; }
  std::vector<std::string> log_;
};

TEST_F(LifecycleTest, WakeAndEnableAtOnceStartBeforeFirstUpdate) {
  Object* o = Object::Create("a");
  auto* r = o->AddComponent<Recorder>();
  EXPECT_EQ(log_, (std::vector<std::string>{"r:wake", "r:enable"}));
  log_.clear();
  world().Step(0.02);  // one fixed step, then the start, then the update
  // There is no fixed line: the fixed step came before the start, and a component that has not
  // started gets none.
  EXPECT_EQ(log_, (std::vector<std::string>{"r:start", "r:update"}));
  log_.clear();
  world().Step(0.02);
  EXPECT_EQ(log_, (std::vector<std::string>{"r:fixed", "r:update"}));
  EXPECT_TRUE(r->started());
}

TEST_F(LifecycleTest, FixedStepsFollowAccumulatedTime) {
  Object* o = Object::Create("a");
  o->AddComponent<Recorder>();
  Step(1);  // starts
  log_.clear();
  int fixed = 0;
  for (int i = 0; i < 60; ++i) world().Step(1.0 / 60.0);
  // The log also holds the update lines, so only the fixed ones are counted.
  for (const auto& l : log_) fixed += l == "r:fixed";
  // One second holds 50 fixed steps of 0.02 s (give or take the remainder carried from the first frame).
  EXPECT_GE(fixed, 49);
  EXPECT_LE(fixed, 51);
}

TEST_F(LifecycleTest, DisabledComponentWakesButStartsOnlyWhenEnabled) {
  Object* o = Object::Create("a", nullptr);
  o->SetActive(false);
  auto* r = o->AddComponent<Recorder>();
  EXPECT_TRUE(log_.empty());  // inactive object: no wake yet
  // Disabled while the object is still inactive, so that activation brings the wake without an
  // enable or a start.
  r->SetEnabled(false);
  o->SetActive(true);
  EXPECT_EQ(log_, (std::vector<std::string>{"r:wake"}));
  Step(2);
  EXPECT_FALSE(r->started());
  r->SetEnabled(true);
  Step(1);
  EXPECT_TRUE(r->started());
}

TEST_F(LifecycleTest, DestroyHappensAfterTheFrameUpdates) {
  Object* a = Object::Create("a");
  a->AddComponent<Recorder>()->tag = "a";
  Object* b = Object::Create("b");
  auto* rb = b->AddComponent<Recorder>();
  rb->tag = "b";
  Step(1);
  log_.clear();
  // The Ref turns false once the object is gone; the raw pointer could not be tested then.
  Ref<Object> ra(a);
  Object::Destroy(a);
  EXPECT_TRUE(ra);  // still there until the end of the frame's updates
  world().Step(0.001);
  EXPECT_FALSE(ra);
  // Object a still gets its update in the frame that removes it, and its disable and destroy come
  // after the updates of all objects, b included.
  EXPECT_EQ(log_, (std::vector<std::string>{"a:update", "b:update", "a:disable", "a:destroy"}));
  EXPECT_EQ(Object::Find("a"), nullptr);
}

TEST_F(LifecycleTest, DestroyAfterDelayAndChildrenGoWithParent) {
  Object* parent = Object::Create("p");
  Object* child = Object::Create("c", parent);
  Ref<Recorder> rc(child->AddComponent<Recorder>());
  Ref<Object> rp(parent);
  Object::Destroy(parent, 0.5);
  // 0.4 s is short of the 0.5 s delay; the next 0.2 s bring the total to 0.6 s and pass it.
  StepSeconds(0.4);
  EXPECT_TRUE(rp);
  StepSeconds(0.2);
  EXPECT_FALSE(rp);
  EXPECT_FALSE(rc);
  EXPECT_TRUE(rc == nullptr);
}

TEST_F(LifecycleTest, DestroyNowInsideOwnUpdateIsSafe) {
  class SelfDestroyer : public Component {
   protected:
    // The object goes away while its own callback is still running, so nothing of the component
    // may be used after this call.
    void OnUpdate() override { Object::DestroyNow(gameObject()); }
  };
  Ref<Object> o(Object::Create("x"));
  o->AddComponent<SelfDestroyer>();
  // The second frame has to run with the object already gone.
  Step(2);
  EXPECT_FALSE(o);
}

TEST_F(LifecycleTest, HidingStopsCallbacksAndChildrenFollow) {
  Object* parent = Object::Create("p");
  Object* child = Object::Create("c", parent);
  child->AddComponent<Recorder>();
  Step(1);
  log_.clear();
  parent->SetActive(false);
  // The child's component is told at once, within SetActive, without waiting for a step.
  EXPECT_EQ(log_, (std::vector<std::string>{"r:disable"}));
  EXPECT_FALSE(child->activeInHierarchy());
  // The child's own flag is untouched, which is why showing the parent again is enough to bring it
  // back.
  EXPECT_TRUE(child->activeSelf());
  log_.clear();
  Step(3);
  EXPECT_TRUE(log_.empty());
  parent->SetActive(true);
  // Showing again repeats only the enable; wake and start don't run a second time.
  EXPECT_EQ(log_, (std::vector<std::string>{"r:enable"}));
}

TEST_F(LifecycleTest, PriorityRunsBeforeCreationOrder) {
  class Late : public Recorder {};
  class Early : public Recorder {
   public:
    // Lower values run first. Late keeps the default and is created first, so creation order alone
    // would give the opposite result.
    int UpdatePriority() const override { return -10; }
  };
  Object::Create("a")->AddComponent<Late>()->tag = "late";
  Object::Create("b")->AddComponent<Early>()->tag = "early";
  // Uses up the start callbacks, so that the second step logs updates only.
  world().Step(0.001);
  log_.clear();
  world().Step(0.001);
  EXPECT_EQ(log_, (std::vector<std::string>{"early:update", "late:update"}));
}

// Stands in for a camera: after-render reaches the components of the objects that hold one.
class LensStub : public Component {
 public:
  [[nodiscard]] bool ActsAsCamera() const override { return true; }
};

// Writes to the journal itself because Recorder's Note is private.
class AfterRenderRecorder : public Recorder {
 protected:
  void OnAfterRender() override {
    if (journal) journal->push_back(tag + ":after");
  }
};

TEST_F(LifecycleTest, AfterRenderOnlyOnCameraObjectsInWakeOrderAlsoWhenTheCameraComesLater) {
  Object* eye = Object::Create("eye");
  auto* first = eye->AddComponent<AfterRenderRecorder>();
  first->tag = "first";
  first->logUpdates = false;
  Object* elsewhere = Object::Create("elsewhere");
  auto* other = elsewhere->AddComponent<AfterRenderRecorder>();
  other->tag = "other";
  other->logUpdates = false;
  Step(1);
  log_.clear();
  Step(1);
  EXPECT_TRUE(log_.empty());  // no camera anywhere yet

  // The camera joins after "first" and before "second", so both orders are covered.
  auto* lens = eye->AddComponent<LensStub>();
  auto* second = eye->AddComponent<AfterRenderRecorder>();
  second->tag = "second";
  second->logUpdates = false;
  // Drops the wake and enable lines that "second" wrote when it was added.
  log_.clear();
  Step(2);
  // Two frames: "second" starts in the first one only, and the after-render lines follow wake
  // order in both. "other" never appears, as its object holds no camera.
  EXPECT_EQ(log_, (std::vector<std::string>{"second:start", "first:after", "second:after",
                                            "first:after", "second:after"}));
  log_.clear();
  // A disabled camera component counts as none, though the object itself stays active.
  lens->SetEnabled(false);
  Step(1);
  EXPECT_TRUE(log_.empty());
  lens->SetEnabled(true);
  eye->SetActive(false);
  Step(1);
  // Both lines come from SetActive; the step adds no after-render line for an inactive object.
  EXPECT_EQ(log_, (std::vector<std::string>{"first:disable", "second:disable"}));
  log_.clear();
  eye->SetActive(true);
  Step(1);
  EXPECT_EQ(log_, (std::vector<std::string>{"first:enable", "second:enable", "first:after", "second:after"}));
}

// A component whose update hook is empty leaves that pass, and only that pass.
TEST_F(LifecycleTest, AComponentWithoutAnUpdateHookStillGetsItsFixedSteps) {
  class FixedOnly : public Component {
   public:
    int fixed = 0;

   protected:
    void OnFixedUpdate() override { ++fixed; }
  };
  auto* c = Object::Create("a")->AddComponent<FixedOnly>();
  for (int i = 0; i < 5; ++i) world().Step(0.02);
  EXPECT_EQ(c->fixed, 4);  // the first step runs before its start
}

TEST_F(LifecycleTest, QuitCallsEveryActiveComponentAndSavesPreferences) {
  Object::Create("a")->AddComponent<Recorder>()->logUpdates = false;
  Step(1);
  log_.clear();
  Preferences::SetInt("COINS", 7);
  world().Quit();
  // Quit alone brings neither a disable nor a destroy line.
  EXPECT_EQ(log_, (std::vector<std::string>{"r:quit"}));
  // The value is read back only after the restart, so it has to outlast the Quit.
  Restart();
  EXPECT_EQ(Preferences::GetInt("COINS"), 7);
}

}  // namespace
}  // namespace vandrel
