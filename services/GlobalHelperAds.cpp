/*
 * Runs rewarded videos from the fetch to the payout. A show mutes the sound and notes the kind and
 * a pending flag; the listener turns platform events into a result, which clears the flag,
 * restores the sound and pays according to the active scene. In the editor no video plays and a
 * completed result is delivered directly.
 */
#include <string>

#include "menus/LevelSceneController.h"
#include "menus/StickSceneController.h"
#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/services/PlatformServices.h"
#include "services/GlobalGameHelper.h"
#include "services/GlobalHelper.h"
#include "services/RewardKind.h"
#include "services/SoundManager.h"

namespace vandrel {

namespace {

constexpr int kVideoCoins = 15;

void MuteSound(bool muted) {
  if (SoundManager* sm = SoundManager::instance.get()) sm->SetMuted(muted);
}

}  // namespace

void GlobalHelper::StartAdPlatform() {
  AdPlatform& ads = PlatformServices::Ads();
  AdStartOptions options;
  // With automatic fetching off, a video must be asked for: the first one here, the next after a
  // result or a failed show. The listener is set before the fetch, so it is in place for the
  // events that follow.
  options.automaticFetching = false;
  ads.Start(GlobalGameHelper::adPublisherId(), options);
  ads.SetRewardedVideoListener(&GlobalHelper::OnIncentivizedAdEvent);
  ads.FetchRewardedVideo();
}

bool GlobalHelper::IsRewardedVideoAvailable() {
  if (Application::isEditor()) return true;
  return PlatformServices::Ads().IsRewardedVideoAvailable();
}

void GlobalHelper::ShowRewardedVideo(int kind) {
  if (!IsRewardedVideoAvailable()) return;
  MuteSound(true);
  // Noted before the show, because the result carries no kind and the payout reads it from here.
  pendingRewardKind() = kind;
  if (Application::isEditor()) {
    // Must be set before the call below, which returns at once when no show is pending.
    rewardShowPending() = true;
    OnRewardedVideoResult(true);
  } else if (PlatformServices::Ads().IsRewardedVideoAvailable()) {
    rewardShowPending() = true;
    PlatformServices::Ads().ShowRewardedVideo();
  } else {
    // The video went away between the two questions: no result will come to unmute.
    MuteSound(false);
  }
  Log::Info("Ad Show Video");
}

void GlobalHelper::OnIncentivizedAdEvent(const std::string& event, const std::string& /*network*/) {
  if (event == AdPlatform::kResultComplete) {
    OnRewardedVideoResult(true);
  } else if (event == AdPlatform::kResultIncomplete) {
    OnRewardedVideoResult(false);
  } else if (event == AdPlatform::kShowFailed && rewardShowPending()) {
    // No result follows a failed show: give the sound back and get a fresh video.
    rewardShowPending() = false;
    MuteSound(false);
    PlatformServices::Ads().FetchRewardedVideo();
  }
}

void GlobalHelper::OnRewardedVideoResult(bool completed) {
  // A result without a show (a repeat, or a stray event) pays nothing and leaves the sound alone.
  if (!rewardShowPending()) return;
  rewardShowPending() = false;
  MuteSound(false);
  const std::string name = SceneManager::ActiveSceneName();
  // A completed video restarts the count of plays whatever the scene; an unfinished one leaves it.
  if (completed) gamesSinceInterstitial() = 0;
  if (name == "MainScene") {
    // Unfinished results are passed on too, since a continue that was not earned still has to move
    // the interface on. The other two scenes act only on a completed video and pay the same coins
    // whatever the kind.
    PayMainSceneReward(pendingRewardKind(), completed);
  } else if (completed && name == "StickScene") {
    if (StickSceneController* c = StickSceneController::instance.get()) {
      c->HidePopup();
      c->AddCoins(kVideoCoins);
    }
  } else if (completed && name == "LevelScene") {
    if (LevelSceneController* c = LevelSceneController::instance.get()) {
      c->HidePopup();
      c->AddCoins(kVideoCoins);
    }
  }
  if (!Application::isEditor()) PlatformServices::Ads().FetchRewardedVideo();
}

}  // namespace vandrel
