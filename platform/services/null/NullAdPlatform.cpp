#include "platform/services/null/NullAdPlatform.h"

#include "platform/core/Log.h"

namespace vandrel {

void NullAdPlatform::Start(const std::string& /*publisherId*/, AdStartOptions options) {
  // The publisher id is a hidden setting and stays out of the log.
  Log::Info(std::string("Ads (none): start, automatic fetching ") + (options.automaticFetching ? "on" : "off"));
}

void NullAdPlatform::SetRewardedVideoListener(Listener /*listener*/) { Log::Info("Ads (none): listener set"); }

void NullAdPlatform::FetchRewardedVideo() { Log::Info("Ads (none): fetch rewarded video"); }

bool NullAdPlatform::IsRewardedVideoAvailable() {
  Log::Info("Ads (none): rewarded video available: no");
  return false;
}

void NullAdPlatform::ShowRewardedVideo() { Log::Info("Ads (none): show rewarded video: none to show"); }

}  // namespace vandrel
