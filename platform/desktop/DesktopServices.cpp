#include "platform/desktop/DesktopServices.h"

#include "platform/core/World.h"
#include "platform/services/PlatformServices.h"

namespace vandrel {

void DesktopServices::Install(World& world, std::shared_ptr<UrlOpener> urlOpener) {
  PlatformServices& services = world.GetModule<PlatformServices>();
  if (urlOpener) services.SetUrl(std::move(urlOpener));
}

}  // namespace vandrel
