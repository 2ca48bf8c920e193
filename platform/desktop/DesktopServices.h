#pragma once

#include <memory>

namespace vandrel {

class UrlOpener;
class World;

// The platform services of a simulated phone on the desktop, installed on a world: rewarded videos,
// game services with a local leaderboard, the one-button popup, the Android bridge with the share
// intent, and the given URL opener.
class DesktopServices {
 public:
  static void Install(World& world, std::shared_ptr<UrlOpener> urlOpener);
};

}  // namespace vandrel
