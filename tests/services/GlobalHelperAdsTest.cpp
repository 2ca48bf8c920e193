/*
 * Follows a rewarded video from start-up to its result, with a fake ad platform that records the
 * calls made to it. Showing a video mutes the sound and remembers a pending reward; the result
 * gives the sound back, pays if a suitable scene controller is alive, and fetches the next video.
 * Results reach the helper through the fake's listener or by a direct call to the event handler.
 * The tests read the outcome from the mute flags, the coins and the recorded calls.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "localisation/CompositeFormat.h"
#include "menus/LevelSceneController.h"
#include "menus/StickSceneController.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Object.h"
#include "platform/core/Preferences.h"
#include "platform/core/World.h"
#include "platform/services/PlatformServices.h"
#include "platform/services/fakes/FakeAdPlatform.h"
#include "platform/ui/Text.h"
#include "services/GlobalGameHelper.h"
#include "services/GlobalHelper.h"
#include "services/RewardKind.h"
#include "services/SoundManager.h"
#include "support/WorldFixture.h"

namespace vandrel {
namespace {

class GlobalHelperAdsTest : public test::WorldFixture {
 protected:
  // The order matters: the fake platform and the sound manager must be in place before
  // GlobalHelper is added, because its start-up already talks to the ad platform. The closing Step
  // lets that start-up run, so a test begins with the start-up calls already in the list.
  explicit GlobalHelperAdsTest(RuntimePlatform platform = RuntimePlatform::Android)
      : test::WorldFixture(Settings(platform)) {
    ads = std::make_shared<FakeAdPlatform>();
    world().GetModule<PlatformServices>().SetAds(ads);
    Object* sound = Object::Create("Sound");
    sound->AddComponent<AudioSource>();
    sound->AddComponent<AudioSource>();
    soundManager = sound->AddComponent<SoundManager>();
    Object::Create("GlobalHelper")->AddComponent<GlobalHelper>();
    world().RegisterScene("StickScene", [] { MakeController<StickSceneController>(); });
    world().RegisterScene("LevelScene", [] { MakeController<LevelSceneController>(); });
    // A scene without a controller, for results that arrive where nobody can take the reward.
    world().RegisterScene("StoreScene", [] {});
    Step();
  }
  // Static because it is called for the base class's argument, before this object's own members
  // exist.
  static WorldSettings Settings(RuntimePlatform platform) {
    WorldSettings s;
    s.platform = platform;
    return s;
  }
  // A scene controller with its coin label and an open popup.
  template <typename C>
  static void MakeController() {
    // The payment writes the new total into coinText and hides popupRoot. The tests look these
    // objects up by the names given here.
    C* c = Object::Create("Controller")->AddComponent<C>();
    c->coinText = Object::Create("Coins")->AddComponent<Text>();
    c->popupRoot = Object::Create("Popup");
  }
  // Loads the scene and runs one frame, so that its objects are up before the test uses them.
  void Open(const std::string& scene) {
    world().LoadScene(scene);
    Step();
  }
  // True only when both the effects and the music are muted.
  [[nodiscard]] bool Muted() const { return soundManager->effectsSource->mute && soundManager->musicSource->mute; }

  std::shared_ptr<FakeAdPlatform> ads;
  SoundManager* soundManager = nullptr;
};

// With automatic fetching off, the game has to ask for each video itself, hence the fetch right
// after the listener is set.
TEST_F(GlobalHelperAdsTest, StartUpStartsThePlatformWithoutAutomaticFetching) {
  EXPECT_EQ(ads->calls, (std::vector<std::string>{"Start", "SetRewardedVideoListener", "FetchRewardedVideo"}));
  EXPECT_FALSE(ads->startOptions.automaticFetching);
  EXPECT_EQ(ads->publisherId, GlobalGameHelper::adPublisherId());
  EXPECT_TRUE(ads->hasListener());
}

// The fake offers no video until a test sets available, so the sound must not be muted: no result
// would come to unmute it.
TEST_F(GlobalHelperAdsTest, NoVideoReadyDoesNothingAtAll) {
  ads->calls.clear();
  GlobalHelper::ShowRewardedVideo(RewardKind::Hints);
  EXPECT_TRUE(ads->calls.empty());
  EXPECT_FALSE(Muted());
  EXPECT_EQ(GlobalHelper::pendingRewardKind(), 0);
}

// The reward is 15 coins whatever the kind. Coins carry over between the six rounds, so each is
// measured against its own starting amount, while the scene is loaded anew to get an open popup.
TEST_F(GlobalHelperAdsTest, CompletedVideoInLevelOrStickScenePaysCoinsAndHidesThePopup) {
  for (const char* scene : {"LevelScene", "StickScene"}) {
    for (int kind : {RewardKind::Continue, RewardKind::Coins, RewardKind::Hints}) {
      Open(scene);
      Object* popup = Object::Find("Popup");
      ASSERT_NE(popup, nullptr);
      const int before = GlobalHelper::GetCoins();
      ads->available = true;
      ads->calls.clear();
      GlobalHelper::ShowRewardedVideo(kind);
      EXPECT_TRUE(Muted());
      EXPECT_EQ(ads->calls, (std::vector<std::string>{"ShowRewardedVideo"}));
      // This goes through the listener registered at start-up; the Step after it gives the game a
      // frame to handle the result.
      ads->Deliver(std::string(AdPlatform::kResultComplete));
      Step();
      EXPECT_FALSE(Muted());
      EXPECT_FALSE(popup->activeSelf()) << scene;
      EXPECT_EQ(GlobalHelper::GetCoins(), before + 15) << scene << " " << kind;
      EXPECT_EQ(Object::Find("Coins")->GetComponent<Text>()->text, FormatDigits(before + 15, 4));
      EXPECT_EQ(GlobalHelper::gamesSinceInterstitial(), 0);
      EXPECT_EQ(ads->calls.back(), "FetchRewardedVideo");
    }
  }
}

// An incomplete result ends the show without a reward: the popup stays open, and the interstitial
// counter keeps its -1, where a paid video sets it to 0.
TEST_F(GlobalHelperAdsTest, SkippedVideoPaysNothingButUnmutesAndFetches) {
  Open("LevelScene");
  ads->available = true;
  GlobalHelper::ShowRewardedVideo(RewardKind::Continue);
  // Clearing after the show leaves just the calls caused by the result to compare.
  ads->calls.clear();
  GlobalHelper::OnIncentivizedAdEvent(std::string(AdPlatform::kResultIncomplete), "net");
  EXPECT_FALSE(Muted());
  EXPECT_EQ(GlobalHelper::GetCoins(), 0);
  EXPECT_TRUE(Object::Find("Popup")->activeSelf());
  EXPECT_EQ(GlobalHelper::gamesSinceInterstitial(), -1);
  EXPECT_EQ(ads->calls, (std::vector<std::string>{"FetchRewardedVideo"}));
}

// The video was watched to the end, but without a level or stick controller there is nothing to
// pay through. Sound and fetching do not depend on the scene.
TEST_F(GlobalHelperAdsTest, ResultInAnotherSceneOnlyUnmutesAndFetches) {
  Open("StoreScene");
  ads->available = true;
  GlobalHelper::ShowRewardedVideo(RewardKind::Coins);
  ads->calls.clear();
  GlobalHelper::OnIncentivizedAdEvent(std::string(AdPlatform::kResultComplete), "net");
  EXPECT_FALSE(Muted());
  EXPECT_EQ(GlobalHelper::GetCoins(), 0);
  EXPECT_EQ(ads->calls, (std::vector<std::string>{"FetchRewardedVideo"}));
}

// The payment is tied to a pending show, which the first result uses up. The complete result
// before the show and the second one after it therefore add nothing, and the total stays at 15.
TEST_F(GlobalHelperAdsTest, OneShowPaysOnceAndStrayResultsNothing) {
  Open("StickScene");
  GlobalHelper::OnIncentivizedAdEvent(std::string(AdPlatform::kResultComplete), "net");  // no show yet
  EXPECT_EQ(GlobalHelper::GetCoins(), 0);
  ads->available = true;
  GlobalHelper::ShowRewardedVideo(RewardKind::Continue);
  GlobalHelper::OnIncentivizedAdEvent(std::string(AdPlatform::kResultComplete), "net");
  GlobalHelper::OnIncentivizedAdEvent(std::string(AdPlatform::kResultComplete), "net");
  EXPECT_EQ(GlobalHelper::GetCoins(), 15);
  // A stray result leaves an AllOff mute alone.
  soundManager->SetMuted(true);
  GlobalHelper::OnIncentivizedAdEvent(std::string(AdPlatform::kResultIncomplete), "net");
  EXPECT_TRUE(Muted());
}

// An event that is not a result must leave the show pending, with the sound off and no new fetch.
// A failed show ends it like a result does, so the complete event that follows finds nothing to
// pay.
TEST_F(GlobalHelperAdsTest, OtherEventsAreIgnoredAndAFailedShowGivesTheSoundBack) {
  Open("StickScene");
  ads->available = true;
  GlobalHelper::ShowRewardedVideo(RewardKind::Continue);
  ads->calls.clear();
  GlobalHelper::OnIncentivizedAdEvent("incentivized_ad_loaded", "net");
  EXPECT_TRUE(Muted());
  EXPECT_TRUE(ads->calls.empty());
  GlobalHelper::OnIncentivizedAdEvent(std::string(AdPlatform::kShowFailed), "net");
  EXPECT_FALSE(Muted());
  EXPECT_EQ(ads->calls, (std::vector<std::string>{"FetchRewardedVideo"}));
  GlobalHelper::OnIncentivizedAdEvent(std::string(AdPlatform::kResultComplete), "net");
  EXPECT_EQ(GlobalHelper::GetCoins(), 0);
}

// Ready when asked first, gone when asked again just before the show: nothing is shown, the sound is
// given back (no result will come to do it), and a stray result afterwards pays nothing.
TEST_F(GlobalHelperAdsTest, AVideoGoneByTheSecondCheckLeavesTheSoundOnAndPaysNothing) {
  Open("StickScene");
  ads->available = true;
  // The first query is answered with yes and the second with no, which is why exactly two queries
  // are expected below.
  ads->goneAfterQueries = 1;
  ads->calls.clear();
  GlobalHelper::ShowRewardedVideo(RewardKind::Continue);
  EXPECT_EQ(ads->availabilityQueries, 2);
  EXPECT_EQ(ads->CountOf("ShowRewardedVideo"), 0);
  EXPECT_FALSE(Muted());
  GlobalHelper::OnIncentivizedAdEvent(std::string(AdPlatform::kResultComplete), "net");
  EXPECT_EQ(GlobalHelper::GetCoins(), 0);
}

// The scene is still LevelScene here, so its name alone is not enough to pay: the controller must
// be alive too. The sound comes back regardless.
TEST_F(GlobalHelperAdsTest, ControllerGoneBeforeTheResultIsSkipped) {
  Open("LevelScene");
  ads->available = true;
  GlobalHelper::ShowRewardedVideo(RewardKind::Coins);
  Object::DestroyNow(Object::Find("Controller"));
  GlobalHelper::OnIncentivizedAdEvent(std::string(AdPlatform::kResultComplete), "net");
  EXPECT_FALSE(Muted());
  EXPECT_EQ(GlobalHelper::GetCoins(), 0);
}

// A second controller in a scene loses its object as it wakes; only the character scene's controller
// takes a lost static back from its frame.
TEST_F(GlobalHelperAdsTest, SceneControllersKeepOneLiveCopy) {
  Open("StickScene");
  StickSceneController* stick = StickSceneController::instance.get();
  ASSERT_NE(stick, nullptr);
  // A Ref turns false once its object is destroyed, so it can be tested after AddComponent has
  // removed the object. A raw pointer would dangle.
  Ref<Object> extra = Object::Create("Extra");
  extra->AddComponent<StickSceneController>();
  EXPECT_FALSE(extra);
  EXPECT_EQ(StickSceneController::instance.get(), stick);
  // Clearing the static while the controller lives shows whether its next frame restores it. Here
  // it does; for the level scene below it stays null.
  StickSceneController::instance = nullptr;
  Step();
  EXPECT_EQ(StickSceneController::instance.get(), stick);

  Open("LevelScene");
  LevelSceneController* level = LevelSceneController::instance.get();
  ASSERT_NE(level, nullptr);
  extra = Object::Create("Extra");
  extra->AddComponent<LevelSceneController>();
  EXPECT_FALSE(extra);
  EXPECT_EQ(LevelSceneController::instance.get(), level);
  LevelSceneController::instance = nullptr;
  Step();
  EXPECT_EQ(LevelSceneController::instance.get(), nullptr);
}

// The platform is fixed when the world is built, so the editor needs a fixture of its own.
class GlobalHelperAdsEditorTest : public GlobalHelperAdsTest {
 protected:
  GlobalHelperAdsEditorTest() : GlobalHelperAdsTest(RuntimePlatform::Editor) {}
};

// The video counts as available although the fake was never told to have one. The coins are paid
// inside ShowRewardedVideo, with no result event, so the pending kind is still set afterwards and
// the ad platform sees no call.
TEST_F(GlobalHelperAdsEditorTest, EditorAlwaysHasAVideoPaysAtOnceAndFetchesNone) {
  Open("StickScene");
  EXPECT_TRUE(GlobalHelper::IsRewardedVideoAvailable());
  ads->calls.clear();
  GlobalHelper::ShowRewardedVideo(RewardKind::Hints);
  EXPECT_EQ(GlobalHelper::GetCoins(), 15);
  EXPECT_FALSE(Muted());
  EXPECT_EQ(GlobalHelper::pendingRewardKind(), RewardKind::Hints);
  EXPECT_TRUE(ads->calls.empty());
}

}  // namespace
}  // namespace vandrel
