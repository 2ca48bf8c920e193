/*
 * Runs coroutine tasks on a component and checks when each kind of wait resumes, what stops a
 * task, and how delayed calls by name behave. StartTask runs a task up to its first wait before it
 * returns, and stepping the world resumes it from there. The tasks write into the log of the
 * Runner they are given, so the tests read order and timing from its entries.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "support/WorldFixture.h"

namespace vandrel {
namespace {

class Runner : public Component {
 public:
  std::vector<std::string> log;
  int ended = 0;
};

Task WaitsEachKind(Runner* r) {
  r->log.push_back("first@" + std::to_string(World::Current().frameCount()));
  co_await NextFrame();
  r->log.push_back("next@" + std::to_string(World::Current().frameCount()));
  co_await EndOfFrame();
  r->log.push_back("end@" + std::to_string(World::Current().frameCount()));
  co_await WaitSeconds(0.1);
  r->log.push_back("secs@" + std::to_string(World::Current().frameCount()));
  r->ended++;
}

class TaskTest : public test::WorldFixture {};

TEST_F(TaskTest, FirstStepRunsInsideStartThenEachWaitResumesAtItsPoint) {
  // With frames of 0.05 s the wait of 0.1 s begun in frame 2 ends in frame 4, two frames later.
  world().SetFrameTime(0.05);
  auto* r = Object::Create("o")->AddComponent<Runner>();
  Step(1);  // frame 1
  r->StartTask(WaitsEachKind(r));
  ASSERT_EQ(r->log, (std::vector<std::string>{"first@1"}));
  Step(1);  // frame 2: next frame, then end of the same frame
  EXPECT_EQ(r->log, (std::vector<std::string>{"first@1", "next@2", "end@2"}));
  Step(1);  // 0.05 s later: not yet
  EXPECT_EQ(r->log.size(), 3u);
  Step(1);  // 0.1 s reached
  EXPECT_EQ(r->log.back(), "secs@4");
  EXPECT_EQ(r->ended, 1);
}

// Has no end of its own, so a log that stops growing shows that something stopped the task.
Task Forever(Runner* r) {
  for (;;) {
    r->log.push_back("tick");
    co_await NextFrame();
  }
}

TEST_F(TaskTest, TaskEndsWithItsObjectHiddenOrDestroyedButNotWithDisable) {
  Object* o = Object::Create("o");
  auto* r = o->AddComponent<Runner>();
  r->StartTask(Forever(r));
  Step(2);
  // One tick comes from StartTask itself and one from each of the two frames.
  EXPECT_EQ(r->log.size(), 3u);
  r->SetEnabled(false);  // disabling the component alone does not stop it
  Step(1);
  EXPECT_EQ(r->log.size(), 4u);
  o->SetActive(false);
  Step(3);
  EXPECT_EQ(r->log.size(), 4u);
  o->SetActive(true);
  Step(1);
  EXPECT_EQ(r->log.size(), 4u);  // a stopped task stays stopped
  r->StartTask(Forever(r));
  // A second task is running when the object goes. It holds a raw pointer to the Runner, so
  // resuming it after the destruction would touch a dead component.
  Ref<Runner> ref(r);
  Object::Destroy(o);
  Step(3);
  EXPECT_FALSE(ref);
}

TEST_F(TaskTest, StartingOnAnInactiveObjectDoesNothing) {
  Object* o = Object::Create("o");
  auto* r = o->AddComponent<Runner>();
  o->SetActive(false);
  test::LogCapture logs;
  // 0 is the answer for a refused start; the empty log shows that not even the first step ran.
  EXPECT_EQ(r->StartTask(Forever(r)), 0u);
  EXPECT_TRUE(r->log.empty());
  EXPECT_TRUE(logs.Contains("inactive"));
}

// Takes the tag by value so that the coroutine owns it: the string made at the call is gone before
// the task resumes.
Task Tagged(Runner* r, std::string tag) {
  co_await NextFrame();
  r->log.push_back(tag);
}

TEST_F(TaskTest, OneFrameWaitsResumeInTheOrderTheyBegan) {
  auto* r = Object::Create("o")->AddComponent<Runner>();
  for (const char* t : {"a", "b", "c", "d"}) r->StartTask(Tagged(r, t));
  Step(1);
  EXPECT_EQ(r->log, (std::vector<std::string>{"a", "b", "c", "d"}));
}

Task Inner(Runner* r) {
  r->log.push_back("inner-start");
  co_await NextFrame();
  r->log.push_back("inner-end");
}

Task Outer(Runner* r) {
  // The outer task goes on in the same frame in which the inner one ends, without a further wait.
  co_await Inner(r);
  r->log.push_back("outer-after");
}

TEST_F(TaskTest, AwaitingATaskRunsItInside) {
  auto* r = Object::Create("o")->AddComponent<Runner>();
  r->StartTask(Outer(r));
  EXPECT_EQ(r->log, (std::vector<std::string>{"inner-start"}));
  Step(1);
  EXPECT_EQ(r->log, (std::vector<std::string>{"inner-start", "inner-end", "outer-after"}));
}

TEST_F(TaskTest, StopAllTasksAndDelayedCallByName) {
  auto* r = Object::Create("o")->AddComponent<Runner>();
  r->StartTask(Forever(r));
  r->StopAllTasks();
  Step(2);
  // The single entry is the tick made inside StartTask, before the stop.
  EXPECT_EQ(r->log.size(), 1u);

  int calls = 0;
  r->Invoke("AllowRestart", 0.25, [&calls] { ++calls; });
  EXPECT_TRUE(r->IsInvoking("AllowRestart"));
  // The call is due at 0.25 s, so it must be absent at 0.2 s and made once by 0.3 s.
  StepSeconds(0.2);
  EXPECT_EQ(calls, 0);
  StepSeconds(0.1);
  EXPECT_EQ(calls, 1);
  r->Invoke("AllowRestart", 0.1, [&calls] { ++calls; });
  r->CancelInvoke("AllowRestart");
  StepSeconds(0.3);
  EXPECT_EQ(calls, 1);
  // A delayed call of a destroyed component does nothing.
  r->Invoke("AllowRestart", 0.1, [&calls] { ++calls; });
  Object::Destroy(r->gameObject());
  StepSeconds(0.3);
  EXPECT_EQ(calls, 1);
}

Task Throws(Runner* r) {
  r->log.push_back("before");
  co_await NextFrame();
  // Thrown after a wait, so the failure comes up while the world steps its frames and not inside
  // StartTask.
  throw std::runtime_error("boom");
}

TEST_F(TaskTest, AFailingTaskEndsItselfOnly) {
  test::LogCapture logs;
  auto* r = Object::Create("o")->AddComponent<Runner>();
  r->StartTask(Throws(r));
  r->StartTask(Forever(r));
  Step(3);
  EXPECT_TRUE(logs.Contains("boom"));
  // Expected are "before", the tick at the start and one per frame, 5 in all. Had the failure
  // stopped both tasks in the first frame, there would be at most 3.
  EXPECT_GE(r->log.size(), 4u);  // the other task kept ticking
}

}  // namespace
}  // namespace vandrel
