#pragma once

#include <string>

namespace vandrel {

// What the transport, the service client and the lobby buttons ask of the match session
// (PlayerP2PNet). The session registers itself with the transport when it wakes and goes when it
// is destroyed; while none is registered the transport drops peer messages, leaves service replies
// queued and starts nothing.
class PeerSession {
 public:
  // The session's labels that the service client reads or writes.
  enum class Label { RoomId, RoomPeerList, RoomPeerCount, JoinRoomId };

  virtual ~PeerSession() = default;

  // PlayerP2PNet.matchPhase.
  [[nodiscard]] virtual float MatchPhase() const = 0;
  virtual void SetMatchPhase(float phase) = 0;
  // The saved "P2PPort" (a port a socket can bind), default ZelkP2PNet.localPort.
  [[nodiscard]] virtual int GetSavedPort() const = 0;
  // A peer message with its sender's table index, handed over on the main thread.
  virtual void EnqueuePeerMessage(std::string message, int sender) = 0;
  // The name field's text, sanitized as every announcement sends it.
  [[nodiscard]] virtual std::string OwnPlayerName() const = 0;
  virtual void ApplyPlayerInfo(const std::string& info, int index) = 0;
  virtual void SendPlayerInfo(int target) = 0;
  virtual void ReturnToRoomLobby() = 0;
  // A quick-match start: the clock has been synced since; the shared start moment (engine time);
  // the lobby card goes.
  [[nodiscard]] virtual bool ClockSynced() const = 0;
  virtual void SetRoundStartTime(double seconds) = 0;
  virtual void HideLobbyPanel() = 0;
  // A room created or joined anew: its round counters start from 0.
  virtual void ResetMatchCounts() = 0;
  [[nodiscard]] virtual std::string LabelText(Label label) const = 0;
  virtual void SetLabelText(Label label, const std::string& text) = 0;
  // The buttons' entries: quick match, and the room owner's start.
  virtual void StartQuickMatch() = 0;
  virtual void OnStartRoomMatchClicked() = 0;
};

}  // namespace vandrel
