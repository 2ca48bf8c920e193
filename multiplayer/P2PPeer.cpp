/*
 * Turns a peer's index, name and sign-in flag into the name the player list shows.
 */
#include "multiplayer/P2PPeer.h"

#include "play/PlayerControllerText.h"

namespace vandrel {

std::string P2PPeer::GetDisplayName() const {
  if (name.empty() || name == "#") {
    return "#Guest " + text::FormatD(index, 2);
  }
  if (signedIn == 1) return name;
  return "#" + name;
}

}  // namespace vandrel
