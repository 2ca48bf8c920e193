/*
 * Wires the desktop versions of the phone services into a world's PlatformServices module. The
 * game services and the Android bridge get the same persistent data folder.
 */
#include "platform/desktop/DesktopServices.h"

#include "platform/core/World.h"
#include "platform/desktop/DesktopAdPlatform.h"
#include "platform/desktop/DesktopAndroidBridge.h"
#include "platform/desktop/DesktopGameServices.h"
#include "platform/desktop/DesktopPopup.h"
#include "platform/services/PlatformServices.h"

namespace vandrel {

void DesktopServices::Install(World& world, std::shared_ptr<UrlOpener> urlOpener) {
  PlatformServices& services = world.GetModule<PlatformServices>();
  const std::string& data = world.settings().persistentDataPath;
  services.SetAds(std::make_shared<DesktopAdPlatform>());
  services.SetGames(std::make_shared<DesktopGameServices>(data));
  // The popup has to be owned by a shared_ptr, because Show calls weak_from_this to reach it
  // later.
  services.SetPopup(std::make_shared<DesktopPopup>());
  services.SetAndroid(std::make_shared<DesktopAndroidBridge>(data));
  // A null opener leaves the URL service as it was.
  if (urlOpener) services.SetUrl(std::move(urlOpener));
}

}  // namespace vandrel
