#pragma once

#include <string>

#include "platform/core/Ref.h"
#include "platform/desktop/DesktopOverlay.h"
#include "platform/services/AdPlatform.h"

namespace vandrel {

class DesktopOverlay;

// Rewarded videos of the simulated phone: a fetched video is ready at once; showing it opens a short
// overlay that counts down, with a close button. Watching to the end reports the complete result,
// closing before the end the incomplete one; a show without a ready video reports a failed show.
class DesktopAdPlatform final : public AdPlatform {
 public:
  static constexpr double kVideoSeconds = 3.0;
  static constexpr const char* kNetwork = "desktop";

  void Start(const std::string& publisherId, AdStartOptions options) override;
  void SetRewardedVideoListener(Listener listener) override;
  void FetchRewardedVideo() override;
  [[nodiscard]] bool IsRewardedVideoAvailable() override;
  void ShowRewardedVideo() override;

  // The overlay of the video being shown (none when no video shows).
  [[nodiscard]] DesktopOverlay* overlay() const { return overlay_.get(); }
  [[nodiscard]] bool started() const noexcept { return started_; }

 private:
  void Finish(bool complete);
  void Report(std::string_view event);

  Listener listener_;
  bool started_ = false;
  bool automaticFetching_ = true;
  bool ready_ = false;
  double watched_ = 0;
  Ref<DesktopOverlay> overlay_;
};

}  // namespace vandrel
