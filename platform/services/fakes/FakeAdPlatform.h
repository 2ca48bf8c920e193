#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/services/AdPlatform.h"

namespace vandrel {

// Recording ad platform for tests. Install it with PlatformServices::SetAds (it must be held by a
// std::shared_ptr to deliver events).
class FakeAdPlatform : public AdPlatform {
 public:
  // Answer of IsRewardedVideoAvailable.
  bool available = false;
  // When 0 or more: after that many more availability answers the video is gone (`available` turns
  // false), as a video that expires between two questions.
  int goneAfterQueries = -1;

  // Calls in order, by name: "Start", "SetRewardedVideoListener", "FetchRewardedVideo",
  // "ShowRewardedVideo". Availability queries are only counted, so they do not blur the order.
  std::vector<std::string> calls;
  int availabilityQueries = 0;
  // Arguments of the last Start.
  std::string publisherId;
  AdStartOptions startOptions;

  [[nodiscard]] int CountOf(std::string_view call) const;
  [[nodiscard]] bool hasListener() const { return static_cast<bool>(listener_); }

  // The listener gets the event at the next drain of the world's queue (the frame's
  // InterfaceEvents stage), as a platform thread's event would. Safe from any thread.
  void Deliver(std::string event, std::string network = "fake");
  // The listener gets the event now, on the calling thread.
  void DeliverNow(const std::string& event, const std::string& network = "fake");

  void Start(const std::string& publisherId, AdStartOptions options) override;
  void SetRewardedVideoListener(Listener listener) override;
  void FetchRewardedVideo() override;
  [[nodiscard]] bool IsRewardedVideoAvailable() override;
  void ShowRewardedVideo() override;

 private:
  Listener listener_;
};

}  // namespace vandrel
