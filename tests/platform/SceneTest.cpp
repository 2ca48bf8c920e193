/*
 * Tests when a scene switch takes place, which objects outlive it, how a held-back load reports
 * progress, and that templates stay outside scenes. The fixture registers two scenes that both
 * create a Services object, so going from Boot to MainScene makes a second Service that has to
 * remove itself. Tests load Boot at once with LoadSceneNow, then ask SceneManager for MainScene
 * and step frames to let the switch happen. Service keeps its state in statics, which the fixture
 * resets for each test.
 */
#include <gtest/gtest.h>

#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "support/WorldFixture.h"

namespace vandrel {
namespace {

// A long-lived service: the first copy is kept across loads, a later copy removes its own object.
class Service : public Component {
 public:
  static inline Ref<Service> instance;
  static inline int wakes = 0;

 protected:
  void OnWake() override {
    // Counted before the duplicate check, so a rejected copy counts too: Boot's and MainScene's
    // copies make 2.
    ++wakes;
    if (instance && instance.get() != this) {
      // The return must follow at once: a rejected copy may neither take over instance nor be kept
      // across loads.
      Object::DestroyNow(gameObject());
      return;
    }
    instance = this;
    Object::KeepAcrossLoads(gameObject());
  }
};

class Marker : public Component {};

class SceneTest : public test::WorldFixture {
 protected:
  SceneTest() {
    Service::instance = nullptr;
    Service::wakes = 0;
    world().RegisterScene("Boot", [] {
      Object::Create("Services")->AddComponent<Service>();
      Object::Create("BootOnly")->AddComponent<Marker>();
    });
    world().RegisterScene("MainScene", [] {
      Object::Create("Services")->AddComponent<Service>();
      Object::Create("Menu")->AddComponent<Marker>();
    });
  }
};

TEST_F(SceneTest, SyncLoadHappensAtTheEndOfTheFrame) {
  world().LoadSceneNow("Boot");
  EXPECT_EQ(world().activeSceneName(), "Boot");
  SceneManager::LoadScene("MainScene");
  EXPECT_EQ(world().activeSceneName(), "Boot");
  Step(1);
  EXPECT_EQ(world().activeSceneName(), "MainScene");
  EXPECT_EQ(Object::Find("BootOnly"), nullptr);
  EXPECT_NE(Object::Find("Menu"), nullptr);
}

TEST_F(SceneTest, KeptSingletonSurvivesAndTheSecondCopyDestroysItself) {
  world().LoadSceneNow("Boot");
  Ref<Service> first = Service::instance;
  ASSERT_TRUE(first);
  EXPECT_EQ(first->gameObject()->scene(), world().keptScene());
  SceneManager::LoadScene("MainScene");
  Step(2);
  EXPECT_EQ(Service::wakes, 2);
  EXPECT_TRUE(first);
  EXPECT_EQ(Service::instance.get(), first.get());
  int services = 0;
  // Both scenes are searched because the survivor lives in the kept one, while a copy that failed
  // to remove itself would sit in the active one.
  for (Scene* s : {world().activeScene(), world().keptScene()})
    for (Object* o : s->rootObjects()) services += o->name() == "Services";
  EXPECT_EQ(services, 1);
  EXPECT_NE(world().keptScene()->name(), "MainScene");
}

TEST_F(SceneTest, AsyncLoadHeldBackReportsUpToNinetyPercentThenActivates) {
  world().LoadSceneNow("Boot");
  auto load = SceneManager::LoadSceneAsync("MainScene");
  load->allowSceneActivation = false;
  float last = 0;
  for (int i = 0; i < 40; ++i) {
    Step(1);
    EXPECT_GE(load->progress(), last);
    last = load->progress();
  }
  EXPECT_FLOAT_EQ(load->progress(), 0.9f);
  EXPECT_FALSE(load->isDone());
  EXPECT_EQ(world().activeSceneName(), "Boot");
  load->allowSceneActivation = true;
  Step(1);
  EXPECT_TRUE(load->isDone());
  EXPECT_EQ(world().activeSceneName(), "MainScene");
}

TEST_F(SceneTest, ObjectsOfTheOldSceneAreAbsentAfterALoad) {
  world().LoadSceneNow("Boot");
  Ref<Object> bootOnly(Object::Find("BootOnly"));
  ASSERT_TRUE(bootOnly);
  SceneManager::LoadScene("MainScene");
  Step(1);
  // A Ref turns false once its object is destroyed, so it can be tested after the load.
  EXPECT_FALSE(bootOnly);
}

TEST_F(SceneTest, TemplatesAreNotInAnySceneAndNeverWake) {
  class Counter : public Component {
   public:
    int* wakes = nullptr;

   protected:
    void OnWake() override { ++*wakes; }
  };
  int wakes = 0;
  Object* tmpl = Object::CreateTemplate("Holder");
  // The pointer is still null while AddComponent runs, so a template that woke there would write
  // through null. The clone carries the pointer over and counts into the same local.
  tmpl->AddComponent<Counter>()->wakes = &wakes;
  Step(2);
  EXPECT_EQ(wakes, 0);
  EXPECT_EQ(tmpl->scene(), nullptr);
  EXPECT_EQ(Object::Find("Holder"), nullptr);
  Object* clone = Object::Instantiate(*tmpl);
  EXPECT_EQ(wakes, 1);
  EXPECT_EQ(clone->name(), "Holder (Clone)");
  EXPECT_EQ(clone->scene(), world().activeScene());
}

}  // namespace
}  // namespace vandrel
