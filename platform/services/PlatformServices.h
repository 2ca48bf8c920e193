#pragma once

#include <cstddef>
#include <memory>

#include "platform/core/World.h"
#include "platform/services/AdPlatform.h"
#include "platform/services/AndroidBridge.h"
#include "platform/services/GameServices.h"
#include "platform/services/NativePopup.h"
#include "platform/services/PlatformEventQueue.h"
#include "platform/services/UrlOpener.h"

namespace vandrel {

// The platform services of one world: one implementation of each interface, the logging null
// implementations until a host or a test installs others. Callbacks that implementations post
// run on the main thread at FrameStage::InterfaceEvents, before the frame updates, in the order
// they were posted. Screen keep-awake is Application::SetKeepScreenOn.
class PlatformServices : public WorldModule {
 public:
  explicit PlatformServices(World& world);
  ~PlatformServices() override;
  PlatformServices(const PlatformServices&) = delete;
  PlatformServices& operator=(const PlatformServices&) = delete;

  void RunStage(FrameStage stage) override;
  // Pending callbacks are dropped and later posts refused: the objects they would reach are going.
  void Shutdown() override;

  // The module of the current world, and its services as game code reaches them.
  [[nodiscard]] static PlatformServices& Current();
  [[nodiscard]] static AdPlatform& Ads() { return Current().ads(); }
  [[nodiscard]] static GameServices& Games() { return Current().games(); }
  [[nodiscard]] static NativePopup& Popup() { return Current().popup(); }
  [[nodiscard]] static AndroidBridge& Android() { return Current().android(); }
  [[nodiscard]] static UrlOpener& Url() { return Current().url(); }

  // Install an implementation and bind it to this world's queue; null puts the null one back.
  // The one replaced is unbound, so its later posts are dropped.
  void SetAds(std::shared_ptr<AdPlatform> impl);
  void SetGames(std::shared_ptr<GameServices> impl);
  void SetPopup(std::shared_ptr<NativePopup> impl);
  void SetAndroid(std::shared_ptr<AndroidBridge> impl);
  void SetUrl(std::shared_ptr<UrlOpener> impl);

  [[nodiscard]] AdPlatform& ads() const noexcept { return *ads_; }
  [[nodiscard]] GameServices& games() const noexcept { return *games_; }
  [[nodiscard]] NativePopup& popup() const noexcept { return *popup_; }
  [[nodiscard]] AndroidBridge& android() const noexcept { return *android_; }
  [[nodiscard]] UrlOpener& url() const noexcept { return *url_; }

  // The queue the installed implementations post to (safe to post from any thread).
  [[nodiscard]] const std::shared_ptr<PlatformEventQueue>& eventQueue() const noexcept { return queue_; }
  // Runs the pending callbacks now, as the frame's drain would; returns how many ran.
  std::size_t DrainEvents();

 private:
  template <typename T>
  void Install(std::shared_ptr<T>& slot, std::shared_ptr<T> impl);

  std::shared_ptr<PlatformEventQueue> queue_;
  std::shared_ptr<AdPlatform> ads_;
  std::shared_ptr<GameServices> games_;
  std::shared_ptr<NativePopup> popup_;
  std::shared_ptr<AndroidBridge> android_;
  std::shared_ptr<UrlOpener> url_;
};

}  // namespace vandrel
