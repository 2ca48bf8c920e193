// The about scene's block of the click dispatcher.
#include <string>

#include "menus/BtnManager.h"
#include "platform/services/PlatformServices.h"
#include "services/GlobalGameHelper.h"
#include "vandrel/BuildSettings.h"

namespace vandrel {

// An index outside the list, negative ones included, gives an empty string: with two links, 0 and
// 1 return their text and 2 returns an empty one.
std::string BtnManager::CreditUrl(int which) {
  const auto& links = BuildSettings::creditUrls;
  return which >= 0 && static_cast<size_t>(which) < links.size() ? std::string(links[static_cast<size_t>(which)])
                                                                   : std::string();
}

// The codes and list positions run in opposite order: code 3 opens link 0 and code 2 opens link 1.
bool BtnManager::DispatchIntroScene() {
  switch (actionCode) {
    case 13:
      PlatformServices::Url().OpenUrl(GlobalGameHelper::GetStoreUrl(0));
      break;
    case 3:
      PlatformServices::Url().OpenUrl(CreditUrl(0));
      break;
    case 2:
      PlatformServices::Url().OpenUrl(CreditUrl(1));
      break;
    default:
      break;
  }
  return false;
}

}  // namespace vandrel
