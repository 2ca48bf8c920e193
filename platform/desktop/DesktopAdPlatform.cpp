/*
 * Plays a rewarded video as a timed overlay. A show spends the ready flag, the overlay's update
 * callback adds up the watched time, and Finish closes the overlay and reports the outcome. Events
 * reach the listener through a post to the main thread. The object must be owned by a shared_ptr,
 * since both showing and reporting call shared_from_this.
 */
#include "platform/desktop/DesktopAdPlatform.h"

#include <cmath>
#include <memory>

#include "platform/core/Log.h"
#include "platform/desktop/DesktopOverlay.h"

namespace vandrel {

void DesktopAdPlatform::Start(const std::string& /*publisherId*/, AdStartOptions options) {
  // The publisher id is a hidden setting: it is neither kept nor logged.
  started_ = true;
  automaticFetching_ = options.automaticFetching;
  if (automaticFetching_) ready_ = true;
  Log::Info("ads: rewarded videos started");
}

void DesktopAdPlatform::SetRewardedVideoListener(Listener listener) { listener_ = std::move(listener); }

void DesktopAdPlatform::FetchRewardedVideo() {
  if (!started_) {
    Log::Warning("ads: fetch before start");
    return;
  }
  ready_ = true;
}

bool DesktopAdPlatform::IsRewardedVideoAvailable() { return started_ && ready_ && !overlay_; }

void DesktopAdPlatform::Report(std::string_view event) {
  auto self = std::static_pointer_cast<DesktopAdPlatform>(shared_from_this());
  std::weak_ptr<DesktopAdPlatform> weak = self;
  PostToMainThread([weak, e = std::string(event)] {
    // The listener is read when the post runs, so one set in the meantime gets the event; with
    // none set, or the platform gone, the event is dropped.
    if (auto me = weak.lock(); me && me->listener_) me->listener_(e, kNetwork);
  });
}

void DesktopAdPlatform::ShowRewardedVideo() {
  if (!IsRewardedVideoAvailable()) {
    Log::Info("ads: no video ready to show");
    Report(kShowFailed);
    return;
  }
  // Another show needs a new fetch, unless automatic fetching sets this again in Finish.
  ready_ = false;
  watched_ = 0;
  DesktopOverlay* o = DesktopOverlay::Open("RewardedVideo", "Rewarded video", "");
  overlay_ = o;
  o->PauseGameWhileOpen();
  // The overlay's callbacks hold the platform weakly, so an open overlay does not keep it alive.
  std::weak_ptr<DesktopAdPlatform> weak = std::static_pointer_cast<DesktopAdPlatform>(shared_from_this());
  o->AddButton("Close", [weak] {
    if (auto me = weak.lock()) me->Finish(false);
  });
  o->onEscape = [weak] {
    if (auto me = weak.lock()) me->Finish(false);
  };
  o->onUpdate = [weak](double dt) {
    auto me = weak.lock();
    if (!me) return;
    me->watched_ += dt;
    if (me->watched_ >= kVideoSeconds) {
      me->Finish(true);
      return;
    }
    if (DesktopOverlay* ov = me->overlay_.get()) {
      // Rounded up so that the count does not show 0 while time remains: with 2.2 s watched, 0.8 s
      // is left and the text says 1.
      int left = static_cast<int>(std::ceil(kVideoSeconds - me->watched_));
      ov->SetBody("A short video plays here.\n\nReward in " + std::to_string(left) + " s");
      ov->SetProgress(static_cast<float>(me->watched_ / kVideoSeconds));
    }
  };
  o->SetBody("A short video plays here.\n\nReward in " + std::to_string(static_cast<int>(kVideoSeconds)) + " s");
  o->SetProgress(0);
  Log::Info("ads: showing a rewarded video");
}

void DesktopAdPlatform::Finish(bool complete) {
  DesktopOverlay* o = overlay_.get();
  // The button, escape and the timer all lead here; the first one clears overlay_, so later calls
  // return and a show reports at most one result.
  if (!o || o->closing()) return;
  o->Close();
  overlay_ = nullptr;
  Log::Info(complete ? "ads: video watched to the end" : "ads: video closed early");
  Report(complete ? kResultComplete : kResultIncomplete);
  if (automaticFetching_) ready_ = true;
}

}  // namespace vandrel
