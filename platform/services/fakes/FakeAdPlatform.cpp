#include "platform/services/fakes/FakeAdPlatform.h"

#include <algorithm>
#include <memory>
#include <utility>

namespace vandrel {

int FakeAdPlatform::CountOf(std::string_view call) const {
  return static_cast<int>(std::count(calls.begin(), calls.end(), call));
}

void FakeAdPlatform::Deliver(std::string event, std::string network) {
  // The listener is read at delivery, on the main thread, never on the posting thread.
  std::weak_ptr<PlatformService> self = weak_from_this();
  PostToMainThread([self, event = std::move(event), network = std::move(network)] {
    if (auto alive = std::static_pointer_cast<FakeAdPlatform>(self.lock())) alive->DeliverNow(event, network);
  });
}

void FakeAdPlatform::DeliverNow(const std::string& event, const std::string& network) {
  Listener listener = listener_;  // the listener may replace itself
  if (listener) listener(event, network);
}

void FakeAdPlatform::Start(const std::string& id, AdStartOptions options) {
  calls.emplace_back("Start");
  publisherId = id;
  startOptions = options;
}

void FakeAdPlatform::SetRewardedVideoListener(Listener listener) {
  calls.emplace_back("SetRewardedVideoListener");
  listener_ = std::move(listener);
}

void FakeAdPlatform::FetchRewardedVideo() { calls.emplace_back("FetchRewardedVideo"); }

bool FakeAdPlatform::IsRewardedVideoAvailable() {
  ++availabilityQueries;
  if (goneAfterQueries == 0) available = false;
  if (goneAfterQueries >= 0) --goneAfterQueries;
  return available;
}

void FakeAdPlatform::ShowRewardedVideo() { calls.emplace_back("ShowRewardedVideo"); }

}  // namespace vandrel
