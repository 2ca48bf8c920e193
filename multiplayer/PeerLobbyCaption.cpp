#include "multiplayer/PeerLobbyCaption.h"

#include "multiplayer/ZelkP2PNet.h"
#include "platform/core/Object.h"

namespace vandrel {

void PeerLobbyCaption::OnUpdate() {
  const ZelkP2PNet* net = ZelkP2PNet::instance.get();
  const bool room = net && net->matchKind == 1;
  // "Searching" only while a search runs: not before the connection, nor after the service failed.
  const bool searching = !room && net && net->matchmakingActive;
  Object* self = gameObject();
  if (self->childCount() < 2) return;
  if (Object* quick = self->GetChild(0); quick && quick->activeSelf() != searching) quick->SetActive(searching);
  if (Object* wait = self->GetChild(1); wait && wait->activeSelf() != room) wait->SetActive(room);
}

}  // namespace vandrel
