#pragma once

#include <functional>
#include <string>

namespace vandrel {

// What the transport and the lobby buttons need from the match session (PlayerP2PNet). The session
// fills it in when it wakes and empties it when it goes; until then the transport acts as if no
// session existed (peer messages are dropped, service replies wait). Kept as plain functions so
// the transport builds and tests without the session's own header.
struct P2PSessionLink {
  // PlayerP2PNet.instance exists.
  std::function<bool()> present;
  // PlayerP2PNet.matchPhase, to read and to write.
  std::function<float&()> matchPhase;
  // PlayerP2PNet.GetSavedPort: the saved "P2PPort", default ZelkP2PNet.localPort.
  std::function<int()> getSavedPort;
  // PlayerP2PNet.EnqueuePeerMessage (message, sender's peer index).
  std::function<void(const std::string& message, int index)> enqueuePeerMessage;
  // PlayerP2PNet.SanitizePlayerName of the name field's text.
  std::function<std::string()> ownPlayerName;
  // PlayerP2PNet.ApplyPlayerInfo (info text "flag,name", index).
  std::function<void(const std::string& info, int index)> applyPlayerInfo;
  // PlayerP2PNet.SendPlayerInfo (target).
  std::function<void(int target)> sendPlayerInfo;
  // PlayerP2PNet.ReturnToRoomLobby.
  std::function<void()> returnToRoomLobby;
  // PlayerP2PNet.clockSynced is not 0.
  std::function<bool()> clockSynced;
  // PlayerP2PNet.roundStartTime = seconds (engine time).
  std::function<void(double seconds)> setRoundStartTime;
  // Hides PlayerP2PNet.lobbyPanel.
  std::function<void()> hideLobbyPanel;
  // PlayerP2PNet.matchesPlayed = 0 and matchesWon = 0.
  std::function<void()> resetMatchCounts;
  // Texts of the session's labels: roomIdText, roomPeerListText, roomPeerCountText, joinRoomIdText.
  std::function<std::string()> roomIdText;
  std::function<void(const std::string&)> setRoomIdText;
  std::function<void(const std::string&)> setRoomPeerListText;
  std::function<void(const std::string&)> setRoomPeerCountText;
  std::function<std::string()> joinRoomIdText;
  std::function<void(const std::string&)> setJoinRoomIdText;
  // Button entry points: PlayerP2PNet.StartQuickMatch and PlayerP2PNet.OnStartRoomMatchClicked.
  std::function<void()> startQuickMatch;
  std::function<void()> onStartRoomMatchClicked;
};

}  // namespace vandrel
