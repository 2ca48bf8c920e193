/*
 * Plays rewarded videos through a fake ad platform and checks what a finished or skipped one does
 * to the round, the hints and the coins. The fixture loads a MainScene with the helper and both
 * controllers, a test asks for a video, and the fake then delivers the result. The reward depends
 * on the controllers that exist when the result arrives, not when the video was requested. In the
 * editor the reward comes at once, with no delivery.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/core/Object.h"
#include "platform/core/Preferences.h"
#include "platform/core/World.h"
#include "platform/services/PlatformServices.h"
#include "platform/services/fakes/FakeAdPlatform.h"
#include "platform/ui/Text.h"
#include "play/MainController.h"
#include "play/PlayerController.h"
#include "services/GlobalHelper.h"
#include "services/RewardKind.h"
#include "support/WorldFixture.h"

namespace vandrel {
namespace {

// The play scene's rewards, on a "MainScene" that holds just the two controllers they reach.
class MainSceneRewardsTest : public test::WorldFixture {
 protected:
  // The platform is set before Restart so the new world starts with it, while the ads and scenes
  // are added afterwards so that they belong to that world. The ads are in place before MainScene
  // loads and its components start.
  explicit MainSceneRewardsTest(RuntimePlatform platform = RuntimePlatform::Android) {
    settings().platform = platform;
    Restart();
    PlayerController::ResetRunState();
    ads = std::make_shared<FakeAdPlatform>();
    ads->available = true;
    world().GetModule<PlatformServices>().SetAds(ads);
    world().RegisterScene("MainScene", [] {
      Object::Create("GlobalHelper")->AddComponent<GlobalHelper>();
      Object* ui = Object::Create("MainController");
      auto* main = ui->AddComponent<MainController>();
      for (int i = 0; i < 12; ++i) main->panels.emplace_back(Object::Create("Panel" + std::to_string(i), ui));
      auto* player = Object::Create("Player")->AddComponent<PlayerController>();
      player->sticksLeftText = Object::Create("SticksLeft", ui)->AddComponent<Text>();
      player->hintCountText = Object::Create("Hints", ui)->AddComponent<Text>();
    });
    world().RegisterScene("StoreScene", [] {});
    world().LoadScene("MainScene");
    Step(2);
  }
  // The run state is reset through the class and not through an object, so it is cleared here as
  // well, or it could reach the next test.
  ~MainSceneRewardsTest() override { PlayerController::ResetRunState(); }

  // Requests first and delivers second, within one call; the tests check the effect right after
  // it, without a Step.
  void Watch(int kind, bool completed) {
    GlobalHelper::ShowRewardedVideo(kind);
    ads->DeliverNow(std::string(completed ? AdPlatform::kResultComplete : AdPlatform::kResultIncomplete));
  }
  // Dereferences the instance unchecked, so it may be called only while a MainController is alive.
  [[nodiscard]] static MainController& mc() { return *MainController::instance.get(); }

  std::shared_ptr<FakeAdPlatform> ads;
};

// gameState -1 is the state the video is offered from here; the finished video moves it to 1.
TEST_F(MainSceneRewardsTest, CompletedContinueVideoContinuesTheRound) {
  mc().gameState = -1;
  Watch(RewardKind::Continue, true);
  EXPECT_EQ(mc().gameState, 1);
  EXPECT_EQ(GlobalHelper::gamesSinceInterstitial(), 0);
}

// A skipped video leaves gameState at -1 and moves the UI to state 1 instead.
TEST_F(MainSceneRewardsTest, SkippedContinueVideoOpensTheResult) {
  mc().gameState = -1;
  Watch(RewardKind::Continue, false);
  EXPECT_EQ(mc().gameState, -1);
  EXPECT_EQ(mc().currentUiState, 1);
}

// Hints go from nothing to 5 and coins to 15. Skipped videos add nothing, and neither does a
// finished video of kind 7.
TEST_F(MainSceneRewardsTest, HintVideoAddsOnePackAndCoinVideoFifteenCoins) {
  Watch(RewardKind::Hints, true);
  EXPECT_EQ(Preferences::GetInt("HintTotal"), 5);
  Watch(RewardKind::Hints, false);
  EXPECT_EQ(Preferences::GetInt("HintTotal"), 5);
  Watch(RewardKind::Coins, true);
  EXPECT_EQ(GlobalHelper::GetCoins(), 15);
  Watch(RewardKind::Coins, false);
  Watch(7, true);
  EXPECT_EQ(GlobalHelper::GetCoins(), 15);
  EXPECT_EQ(Preferences::GetInt("HintTotal"), 5);
}

// Even the coin reward needs the controllers. HasKey is checked rather than the value, as a stored
// 0 would already be a write.
TEST_F(MainSceneRewardsTest, ControllersGoneMeanNoRewardAndNoCrash) {
  Object::DestroyNow(Object::Find("Player"));
  Object::DestroyNow(Object::Find("MainController"));
  for (int kind : {RewardKind::Continue, RewardKind::Coins, RewardKind::Hints}) {
    Watch(kind, true);
    Watch(kind, false);
  }
  EXPECT_EQ(GlobalHelper::GetCoins(), 0);
  EXPECT_FALSE(Preferences::HasKey("HintTotal"));
}

// The scene changes between request and result. The recorded calls are cleared just before
// delivery, so the list shows what the delivery alone caused: the next video is fetched although
// the reward is dropped.
TEST_F(MainSceneRewardsTest, ResultAfterLeavingForAnotherScenePaysNothing) {
  GlobalHelper::ShowRewardedVideo(RewardKind::Hints);
  world().LoadScene("StoreScene");
  Step();
  ads->calls.clear();
  ads->DeliverNow(std::string(AdPlatform::kResultComplete));
  EXPECT_FALSE(Preferences::HasKey("HintTotal"));
  EXPECT_EQ(ads->calls, (std::vector<std::string>{"FetchRewardedVideo"}));
}

class MainSceneRewardsEditorTest : public MainSceneRewardsTest {
 protected:
  MainSceneRewardsEditorTest() : MainSceneRewardsTest(RuntimePlatform::Editor) {}
};

// No result is delivered here: gameState must already be 1 when ShowRewardedVideo returns, and the
// cleared call list must stay empty.
TEST_F(MainSceneRewardsEditorTest, ContinueVideoInTheEditorContinuesAtOnceWithoutAFetch) {
  mc().gameState = -1;
  ads->calls.clear();
  GlobalHelper::ShowRewardedVideo(RewardKind::Continue);
  EXPECT_EQ(mc().gameState, 1);
  EXPECT_TRUE(ads->calls.empty());
}

}  // namespace
}  // namespace vandrel
