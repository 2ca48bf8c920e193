/*
 * Checks the coin and play counters, the single-copy rule of GlobalHelper and GlobalGameHelper,
 * and the game's constants, stick groups and screen metrics. The counters sit in static caches
 * backed by Preferences, and Restart plays the part of a new launch: saved values survive it,
 * unsaved ones do not. A helper registers as the instance inside AddComponent, but loads its
 * counters on a later frame, which is why many tests call Step before they look.
 */
#include <gtest/gtest.h>

#include "platform/core/Object.h"
#include "platform/core/Preferences.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "services/GlobalGameHelper.h"
#include "services/GlobalHelper.h"
#include "support/WorldFixture.h"

namespace vandrel {
namespace {

class GlobalHelperTest : public test::WorldFixture {
 protected:
  // On return the component is already registered, or its object is gone if another copy was there
  // first. The counters are not loaded until the next Step.
  GlobalHelper* MakeHelper(const char* name = "GlobalHelper") {
    return Object::Create(name)->AddComponent<GlobalHelper>();
  }
};

// gamesSinceInterstitial starts at -1, so the first play brings it to 0. It is not stored: after
// the restart it is -1 again while playTimes keeps its 1.
TEST_F(GlobalHelperTest, FreshInstallCountsFromZero) {
  EXPECT_EQ(GlobalHelper::GetCoins(), 0);
  EXPECT_EQ(GlobalHelper::GetPlayTimes(), 0);
  EXPECT_EQ(GlobalHelper::gamesSinceInterstitial(), -1);
  GlobalHelper::CountPlay();
  EXPECT_EQ(GlobalHelper::GetPlayTimes(), 1);
  EXPECT_EQ(GlobalHelper::gamesSinceInterstitial(), 0);
  Restart();
  EXPECT_EQ(Preferences::GetInt("playTimes"), 1);
  EXPECT_EQ(GlobalHelper::gamesSinceInterstitial(), -1);
}

// 15 - 20 = -5: the total is not clamped at zero, neither in the cache nor in the stored value.
TEST_F(GlobalHelperTest, AddCoinsStoresAndSavesAndMayGoNegative) {
  GlobalHelper::AddCoins(15);
  GlobalHelper::AddCoins(-20);
  EXPECT_EQ(GlobalHelper::GetCoins(), -5);
  Restart();
  EXPECT_EQ(Preferences::GetInt("COINS"), -5);
  EXPECT_EQ(GlobalHelper::GetCoins(), -5);
}

TEST_F(GlobalHelperTest, AddingNoCoinsWritesNothing) {
  GlobalHelper::AddCoins(0);
  EXPECT_FALSE(Preferences::HasKey("COINS"));
  // This key is set but not saved. If AddCoins(0) saved the preferences, the key would outlive the
  // restart.
  Preferences::SetInt("unsaved", 1);
  GlobalHelper::AddCoins(0);
  Restart();
  EXPECT_FALSE(Preferences::HasKey("unsaved"));
}

TEST_F(GlobalHelperTest, StartUpLoadsTheCountersAndSurvivesSceneLoads) {
  Preferences::SetInt("COINS", 40);
  Preferences::SetInt("playTimes", 7);
  // The caches get values that differ from the stored ones, so the checks pass only if start-up
  // overwrites them: 3 becomes 40 and 5 becomes -1.
  GlobalHelper::coinsCache() = 3;
  GlobalHelper::gamesSinceInterstitial() = 5;
  world().RegisterScene("Other", [] {});
  GlobalHelper* helper = MakeHelper();
  EXPECT_EQ(GlobalHelper::instance.get(), helper);
  Step();
  EXPECT_EQ(GlobalHelper::coinsCache(), 40);
  EXPECT_EQ(GlobalHelper::playTimesCache(), 7);
  EXPECT_EQ(GlobalHelper::gamesSinceInterstitial(), -1);
  world().LoadScene("Other");
  Step(2);
  EXPECT_EQ(GlobalHelper::instance.get(), helper);
  // Waking moves the object into the kept scene, which is what lets it outlive LoadScene.
  EXPECT_EQ(helper->gameObject()->scene(), world().keptScene());
}

// The second copy destroys its object while AddComponent is still running, so the Ref is empty
// before any Step. The pointer AddComponent returns must not be used in that case. The coins stay
// at 12, so the loser does not disturb the first copy's counters.
TEST_F(GlobalHelperTest, ASecondCopyLosesItsObjectAsItWakes) {
  GlobalHelper* first = MakeHelper();
  Step();
  GlobalHelper::AddCoins(12);
  Ref<Object> second = Object::Create("GlobalHelper 2");
  second->AddComponent<GlobalHelper>();
  EXPECT_FALSE(second);
  EXPECT_EQ(GlobalHelper::instance.get(), first);
  Step();
  EXPECT_EQ(GlobalHelper::GetCoins(), 12);
}

// The instance is cleared by hand; the surviving component puts itself back on its next frame.
TEST_F(GlobalHelperTest, ALiveCopyTakesALostInstanceBackOnItsFrame) {
  GlobalHelper* helper = MakeHelper();
  Step();
  GlobalHelper::instance = nullptr;
  Step();
  EXPECT_EQ(GlobalHelper::instance.get(), helper);
}

// The old object must be destroyed first, or the new copy would count as a second one and lose its
// object. Registration needs no Step.
TEST_F(GlobalHelperTest, ACopyInALaterSceneRegistersOnceTheOldOneIsGone) {
  Ref<Object> first = MakeHelper()->gameObject();
  Step();
  Object::DestroyNow(first.get());
  GlobalHelper* next = MakeHelper();
  EXPECT_EQ(GlobalHelper::instance.get(), next);
}

class GlobalGameHelperTest : public test::WorldFixture {};

TEST_F(GlobalGameHelperTest, OneCopyLivesAndKeepsItsThemes) {
  auto* first = Object::Create("GlobalGameHelper")->AddComponent<GlobalGameHelper>();
  first->themeColors = {Color::red(), Color::blue()};
  Ref<Object> second = Object::Create("GlobalGameHelper 2");
  second->AddComponent<GlobalGameHelper>();
  EXPECT_FALSE(second);
  // Must be an ASSERT, as the next line dereferences the instance.
  ASSERT_EQ(GlobalGameHelper::instance.get(), first);
  EXPECT_EQ(GlobalGameHelper::instance->themeColors.size(), 2u);
  GlobalGameHelper::instance = nullptr;
  Step();
  EXPECT_EQ(GlobalGameHelper::instance.get(), first);
  EXPECT_EQ(first->gameObject()->scene(), world().keptScene());
}

// referenceHeight is 0 here because nothing has called SetupScreenMetrics yet; a caller that
// divides by it needs that call first.
TEST_F(GlobalGameHelperTest, ConstantsOfTheGame) {
  EXPECT_EQ(GlobalGameHelper::GetContinuePrice(), 15);
  EXPECT_EQ(GlobalGameHelper::idPrefix, "k4.");
  EXPECT_EQ(GlobalGameHelper::levelsPerWorld, 200);
  EXPECT_EQ(GlobalGameHelper::worldCap, 987654321);
  EXPECT_EQ(GlobalGameHelper::levelBoardMin, 0);
  EXPECT_EQ(GlobalGameHelper::referenceWidth, 1024.0f);
  EXPECT_EQ(GlobalGameHelper::referenceHeight(), 0.0f);
  EXPECT_EQ(GlobalGameHelper::themeIndex(), 0);
  EXPECT_EQ(GlobalGameHelper::GetGameTitle(), "Vandrel");
}

// Groups do not follow ranges: 10 and 12 are in group 1 while 11, between them, is in group 3.
// Unlisted ids such as 13, -2 and 99 fall into group 0, as does 0 itself.
TEST_F(GlobalGameHelperTest, StickGroups) {
  const struct {
    int id;
    int group;
  } cases[] = {{0, 0},  {5, 1}, {6, 1}, {10, 1}, {12, 1}, {-1, 2}, {1, 3},
               {4, 3},  {11, 3}, {13, 0}, {-2, 0}, {99, 0}};
  for (const auto& c : cases) EXPECT_EQ(GlobalGameHelper::GetStickGroup(c.id), c.group) << c.id;
}

class ScreenMetricsTest : public test::WorldFixture {
 protected:
  // The screen size is set before Restart so that the new world starts with it.
  ScreenMetricsTest() {
    settings().screenWidth = 1080;
    settings().screenHeight = 1920;
    Restart();
  }
};

// A 1080 by 1920 screen gives 1920 / 1080 * 1024 = 1820.44, so the width stays at 1024 and the
// height follows the shape. The height is set with either argument; true also overwrites the
// camera's position and angles.
TEST_F(ScreenMetricsTest, ReferenceHeightFollowsTheScreenShapeAndTheCameraMovesOnlyWhenAsked) {
  Object* cam = Object::Create("MainCamera");
  cam->AddComponent<Camera>();
  cam->transform()->SetPosition({1, 2, 3});
  GlobalGameHelper::SetupScreenMetrics(false);
  EXPECT_NEAR(GlobalGameHelper::referenceHeight(), 1920.0f / 1080.0f * 1024.0f, 1e-3f);
  EXPECT_NEAR(GlobalGameHelper::referenceHeight(), 1820.44f, 1e-2f);
  EXPECT_TRUE(cam->transform()->position() == Vector3(1, 2, 3));
  GlobalGameHelper::SetupScreenMetrics(true);
  EXPECT_TRUE(cam->transform()->position() == Vector3(0, 12, 12));
  const Vector3 e = cam->transform()->localEulerAngles();
  EXPECT_NEAR(e.x, 30.0f, 1e-3f);
  EXPECT_NEAR(e.y, 180.0f, 1e-3f);
  EXPECT_NEAR(e.z, 0.0f, 1e-3f);
}

}  // namespace
}  // namespace vandrel
