#pragma once

#include "platform/core/Component.h"

namespace vandrel {

// The lobby card's line: its first child while a quick match is searched, its second while a room
// guest waits for the owner's start.
class PeerLobbyCaption : public Component {
 protected:
  void OnUpdate() override;
};

}  // namespace vandrel
