#include "multiplayer/P2PButtonActions.h"

#include "menus/BtnManager.h"
#include "multiplayer/ZelkP2PNet.h"
#include "play/MainController.h"
#include "play/PlayerController.h"

namespace vandrel {

void P2PButtonActions::Leave() {
  ZelkP2PNet* net = ZelkP2PNet::instance.get();
  MainController* main = MainController::instance.get();
  const bool inMatch = ZelkP2PNet::MatchPhase() > 0.0f && ZelkP2PNet::MatchPhase() <= 5.0f;
  ZelkP2PNet::SetMatchPhase(0.0f);
  if (net) net->matchmakingActive = false;
  if (main) main->gameState = GameState::Over;
  if (!net || net->matchKind != 1) {
    // A quick-match opponent is told at once rather than left to notice the silence.
    if (net && inMatch && net->peers.size() >= 2) net->SendToPeersNow("-10", -1, "");
    // The search ends here and its socket goes: a late match answer finds nobody to pull in.
    if (net) net->ReleaseConnection();
    if (main) main->EnterUiState(UiState::PeerLobby);
    return;
  }
  if (!net->peers.empty()) {
    if (net->isRoomOwner) {
      if (main) main->EnterUiState(UiState::RoomHost);
      return;
    }
    // At once: the socket closes below, before a deferred send would go.
    net->SendToPeersNow("-10", -1, "");
  }
  net->matchKind = 0;
  net->ReleaseConnection();
  if (main) main->EnterUiState(UiState::PeerLobby);
}

void P2PButtonActions::BackToMenu() {
  ZelkP2PNet* net = ZelkP2PNet::instance.get();
  if (!net) return;
  ZelkP2PNet::SetMatchPhase(0.0f);
  if (net->matchKind == 1 && !net->peers.empty()) net->SendToPeersNow("-10", -1, "");
  net->matchKind = 0;
  net->ReleaseConnection();
}

bool P2PButtonActions::Dispatch(BtnManager& button) {
  ZelkP2PNet* net = ZelkP2PNet::instance.get();
  MainController* main = MainController::instance.get();
  PlayerController* player = PlayerController::instance.get();
  PeerSession* session = ZelkP2PNet::session();

  // The way back to the menu, from the multiplayer menu (panel 0) or a result (code 1).
  if (button.panelIndex == 0 || (button.panelIndex < 0 && button.actionCode == 1)) {
    BackToMenu();
    return false;
  }
  if (button.panelIndex == 8) {
    ZelkP2PNet::SetMatchPhase(0.0f);
    if (net) net->matchmakingActive = false;
    if (main) {
      main->gameState = GameState::Over;
      main->EnterUiState(UiState::PeerLobby);
    }
    return true;
  }
  switch (button.actionCode) {
    case 2:  // play again, in peer mode
      if (!net) break;
      if (net->matchKind == 0) {
        if (session) session->StartQuickMatch();
      } else if (net->matchKind == 1) {
        if (net->isRoomOwner) {
          net->ReopenHostedRoom();
        } else {
          net->JoinHostedRoom();
        }
      }
      break;
    case 98:
      if (net) net->matchKind = 0;
      if (main) main->EnterUiState(UiState::PeerLobby);
      break;
    case 99:
      Leave();
      break;
    case 100:
      if (player) player->peerMode = 1;
      if (session) session->StartQuickMatch();
      break;
    case 101:
      if (player) player->peerMode = 1;
      if (net && !net->lastRoomId.empty() && session)
        session->SetLabelText(PeerSession::Label::JoinRoomId, net->lastRoomId);
      if (main) main->EnterUiState(UiState::RoomJoin);
      break;
    case 102:
      if (main) main->EnterUiState(UiState::RoomHost);
      if (net) net->CreateRoom();
      break;
    case 103:
      if (net) net->JoinRoom();
      break;
    case 104:
      if (net) net->ShareRoomInvite();
      break;
    case 105:
      if (session) session->OnStartRoomMatchClicked();
      break;
    default:
      break;
  }
  return false;
}

}  // namespace vandrel
