#include "multiplayer/P2PPeer.h"

#include <cstdio>

namespace vandrel {

std::string P2PPeer::GetDisplayName() const {
  if (name.empty() || name == "#") {
    char buf[32];
    std::snprintf(buf, sizeof buf, "#Guest %02d", index);
    return buf;
  }
  if (signedIn == 1) return name;
  return "#" + name;
}

}  // namespace vandrel
