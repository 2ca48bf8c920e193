#include "platform/services/PlatformServices.h"

#include <utility>

#include "platform/services/null/NullAdPlatform.h"
#include "platform/services/null/NullAndroidBridge.h"
#include "platform/services/null/NullGameServices.h"
#include "platform/services/null/NullPopup.h"
#include "platform/services/null/NullUrlOpener.h"

namespace vandrel {

PlatformServices::PlatformServices(World& world) : queue_(std::make_shared<PlatformEventQueue>()) {
  world.AddStageHandler(FrameStage::InterfaceEvents, this);
  SetAds(nullptr);
  SetGames(nullptr);
  SetPopup(nullptr);
  SetAndroid(nullptr);
  SetUrl(nullptr);
}

PlatformServices::~PlatformServices() {
  queue_->Close();
  // An implementation held elsewhere (a test's fake) may outlive the world; it must not post here.
  ads_->BindEventQueue(nullptr);
  games_->BindEventQueue(nullptr);
  popup_->BindEventQueue(nullptr);
  android_->BindEventQueue(nullptr);
  url_->BindEventQueue(nullptr);
}

PlatformServices& PlatformServices::Current() { return World::Current().GetModule<PlatformServices>(); }

void PlatformServices::RunStage(FrameStage stage) {
  if (stage == FrameStage::InterfaceEvents) (void)queue_->Drain();
}

void PlatformServices::Shutdown() { queue_->Close(); }

std::size_t PlatformServices::DrainEvents() { return queue_->Drain(); }

template <typename T>
void PlatformServices::Install(std::shared_ptr<T>& slot, std::shared_ptr<T> impl) {
  if (slot == impl) return;
  if (slot) slot->BindEventQueue(nullptr);
  slot = std::move(impl);
  slot->BindEventQueue(queue_);
}

void PlatformServices::SetAds(std::shared_ptr<AdPlatform> impl) {
  Install(ads_, impl ? std::move(impl) : std::make_shared<NullAdPlatform>());
}

void PlatformServices::SetGames(std::shared_ptr<GameServices> impl) {
  Install(games_, impl ? std::move(impl) : std::make_shared<NullGameServices>());
}

void PlatformServices::SetPopup(std::shared_ptr<NativePopup> impl) {
  Install(popup_, impl ? std::move(impl) : std::make_shared<NullPopup>());
}

void PlatformServices::SetAndroid(std::shared_ptr<AndroidBridge> impl) {
  Install(android_, impl ? std::move(impl) : std::make_shared<NullAndroidBridge>());
}

void PlatformServices::SetUrl(std::shared_ptr<UrlOpener> impl) {
  Install(url_, impl ? std::move(impl) : std::make_shared<NullUrlOpener>());
}

}  // namespace vandrel
