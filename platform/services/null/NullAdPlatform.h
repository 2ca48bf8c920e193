#pragma once

#include "platform/services/AdPlatform.h"

namespace vandrel {

// Stands in where there is no ad platform: logs each call and never has a video.
class NullAdPlatform : public AdPlatform {
 public:
  void Start(const std::string& publisherId, AdStartOptions options) override;
  void SetRewardedVideoListener(Listener listener) override;
  void FetchRewardedVideo() override;
  [[nodiscard]] bool IsRewardedVideoAvailable() override;
  void ShowRewardedVideo() override;
};

}  // namespace vandrel
