/*
 * Checks how BgStarManager objects outlive scene changes: one object per name is kept, listed in
 * GlobalHelper::persistentObjects and moved to the world's kept scene. The static instance points
 * at the first one, and another live object takes over when that one is destroyed.
 */
#include <gtest/gtest.h>

#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"
#include "play/BgStarManager.h"
#include "services/GlobalHelper.h"
#include "support/WorldFixture.h"

namespace vandrel {
namespace {

class BgStarManagerTest : public test::WorldFixture {
 protected:
  BgStarManagerTest() {
    // The instance is static and would otherwise carry over from the test before.
    BgStarManager::instance = nullptr;
    world().RegisterScene("Stars", [] { Object::Create("Stars")->AddComponent<BgStarManager>(); });
    world().RegisterScene("Other", [] {});
  }
  static int Listed() { return static_cast<int>(GlobalHelper::persistentObjects().size()); }
};

TEST_F(BgStarManagerTest, TwoObjectsOfOneNameKeepTheFirst) {
  BgStarManager* first = Object::Create("Stars")->AddComponent<BgStarManager>();
  // A Ref, because AddComponent destroys the duplicate's object before it returns and a raw
  // pointer would dangle.
  Ref<Object> second = Object::Create("Stars");
  second->AddComponent<BgStarManager>();
  EXPECT_FALSE(second);
  EXPECT_EQ(BgStarManager::instance.get(), first);
  ASSERT_EQ(Listed(), 1);
  EXPECT_EQ(GlobalHelper::persistentObjects()[0].get(), first->gameObject());
  EXPECT_EQ(first->gameObject()->scene(), world().keptScene());
}

TEST_F(BgStarManagerTest, ReturningToTheSceneDropsItsCopyAndKeepsTheSurvivor) {
  world().LoadSceneNow("Stars");
  Ref<BgStarManager> survivor = BgStarManager::instance;
  ASSERT_TRUE(survivor);
  world().LoadScene("Other");
  Step();
  EXPECT_TRUE(survivor);
  world().LoadScene("Stars");
  Step();
  EXPECT_TRUE(survivor);
  EXPECT_EQ(BgStarManager::instance, survivor);
  // The reloaded scene built a second "Stars", which has removed itself, while the survivor lives
  // in the kept scene and does not count here.
  EXPECT_EQ(world().activeScene()->rootCount(), 0);
  EXPECT_EQ(Listed(), 1);
}

TEST_F(BgStarManagerTest, ANewNameSurvivesTooWhileTheInstanceStaysTheFirst) {
  BgStarManager* first = Object::Create("Stars")->AddComponent<BgStarManager>();
  Ref<BgStarManager> moon = Object::Create("Moon")->AddComponent<BgStarManager>();
  world().LoadScene("Other");
  Step();
  EXPECT_TRUE(moon);
  EXPECT_EQ(BgStarManager::instance.get(), first);
  EXPECT_EQ(Listed(), 2);
}

TEST_F(BgStarManagerTest, ALostInstanceIsTakenOverByALiveObject) {
  BgStarManager* first = Object::Create("Stars")->AddComponent<BgStarManager>();
  BgStarManager* moon = Object::Create("Moon")->AddComponent<BgStarManager>();
  Object::DestroyNow(first->gameObject());
  // The takeover happens during a frame, not inside DestroyNow.
  Step();
  EXPECT_EQ(BgStarManager::instance.get(), moon);
}

}  // namespace
}  // namespace vandrel
