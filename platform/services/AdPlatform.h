#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/services/PlatformService.h"

namespace vandrel {

struct AdStartOptions {
  // Off: a video is fetched only when the game asks.
  bool automaticFetching = true;
};

// The rewarded-video ad platform. Every call is made on the main thread, and the listener is
// called on the main thread (implementations post through PostToMainThread).
class AdPlatform : public PlatformService {
 public:
  // Listener arguments: the event name and the ad network's name.
  using Listener = std::function<void(const std::string& event, const std::string& network)>;

  // The player watched to the end / left early.
  static constexpr std::string_view kResultComplete = "incentivized_result_complete";
  static constexpr std::string_view kResultIncomplete = "incentivized_result_incomplete";
  // A show that was asked for could not be played.
  static constexpr std::string_view kShowFailed = "incentivized_show_failed";

  // The publisher id is a hidden setting: implementations never log it.
  virtual void Start(const std::string& publisherId, AdStartOptions options) = 0;
  virtual void SetRewardedVideoListener(Listener listener) = 0;
  virtual void FetchRewardedVideo() = 0;
  [[nodiscard]] virtual bool IsRewardedVideoAvailable() = 0;
  virtual void ShowRewardedVideo() = 0;
};

}  // namespace vandrel
