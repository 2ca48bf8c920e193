#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "multiplayer/BoundedQueue.h"
#include "multiplayer/PeerSession.h"
#include "play/PeerPlay.h"
#include "platform/core/Task.h"
#include "platform/net/Endpoint.h"

namespace vandrel {

class Object;
class Text;
class InputField;
class P2PPeer;

// The play scene's match session: quick matches and rematches, room starts, the shared countdown
// with its clock sync, the round begin, who won, the result banner and the session counters; and
// the peer messages: the inbox, one task per message, the pose stream and the other players'
// avatars. One per "MainScene", beside ZelkP2PNet, which owns the socket and the peer table.
//
// Scene values: setupPanel (nameField, portField), lobbyPanel, roomPanel (playerListText),
// quickMatchPanel (opponentScoreText), the resultText banner, roomIdText, roomPeerListText,
// joinRoomIdText, roomPeerCountText; scoreMargin 3.
class PlayerP2PNet : public Component, public PeerSession, public PeerPlay {
 public:
  // ---- statics ----
  static inline Ref<PlayerP2PNet> instance;
  static constexpr const char* userNameKey = "P2PUserName";
  static constexpr const char* portKey = "P2PPort";
  // 0 idle; above 2 up to 5 the countdown (minus 2: seconds left); exactly 2 begins the round;
  // 1 the round runs; above 8 up to 10 the rematch wait of a quick match.
  static inline float matchPhase = 0;
  // Received messages kept at most, oldest dropped first: a flood cannot grow the inbox.
  static constexpr std::size_t kInboxLimit = 256;
  // Seconds between two poses of the newest figure.
  static constexpr float kPoseInterval = 0.05f;
  // A pose tween never lasts longer, whatever the sender's clock says.
  static constexpr float kMaxPoseTween = 0.5f;
  // Upper bound of the match seeds (excluded).
  static constexpr int kSeedLimit = 987654321;
  // The own score goes out at most this often during a round; the last value always goes.
  static constexpr float kScoreSendInterval = 0.2f;
  // A peer not heard from for longer than this (poses come 20 times a second) has gone: long enough
  // for a short cut in the link, short enough to end the round well within 20 s.
  static constexpr std::int64_t kPeerSilenceSeconds = 10;
  // The clock sync asks again from this second of the countdown on, this often, until it holds;
  // a device whose clock is not synced waits this long past its planned begin for an answer.
  static constexpr float kSyncRetryFrom = 2.0f;
  static constexpr float kSyncRetryInterval = 0.4f;
  static constexpr float kSyncHoldSeconds = 4.0f;
  // How far ahead a host that waited for a late opponent sets the shared begin.
  static constexpr float kLateStartSeconds = 0.15f;

  // ---- scene values and match state, in the game's order ----
  Ref<Object> setupPanel;
  Ref<Object> lobbyPanel;
  Ref<Object> roomPanel;
  Ref<Object> quickMatchPanel;
  int opponentScore = 0;
  Ref<Text> opponentScoreText;
  Ref<Text> resultText;
  Ref<Text> playerListText;
  Ref<InputField> nameField;
  Ref<Text> roomIdText;
  Ref<Text> roomPeerListText;
  Ref<Text> joinRoomIdText;
  Ref<Text> roomPeerCountText;
  // The field the room id is typed into, when the scene has one; joinRoomIdText is then its label.
  Ref<InputField> joinRoomField;
  int localWon = 0;
  Vector3 avatarSpawnPosition{0, 0, 0};
  float sendTimer = 0;
  int sendSequence = 0;
  Ref<InputField> portField;
  // On the search card while the socket could not open on the saved port: the port message.
  Ref<Text> portNoteText;
  int matchesPlayed = 0;
  int matchesWon = 0;
  float roundStartTime = 0;
  float clockSynced = 0;
  int scoreMargin = 3;
  // Table positions of the peer records, sorted for the player list.
  std::vector<int> sortedPlayers;
  // The score last sent in this round, and the time until the next may go.
  int lastSentScore = 0;
  float scoreSendTimer = 0;
  // nowSeconds when the current watch for silent peers began (a start, a round, an open room).
  std::int64_t watchSince = 0;
  bool watching = false;
  int leftSeen = 0;
  // The countdown of the current start: when it began (engine time), the next sync retry, and
  // whether the opponent has been heard since (a host waits for it before it begins alone).
  bool counting = false;
  float countdownStartedAt = -1;
  float syncRetryTimer = 0;
  bool heardSinceStart = false;

  // One received message: its text, the sender's table index when it was handed over, and the
  // sender's address, by which the message is matched to the table again when it is handled.
  struct InboxEntry {
    std::string message;
    int sender = -1;
    net::Endpoint from;
  };
  BoundedQueue<InboxEntry> peerInbox{kInboxLimit};

  // ---- match session ----
  void StartQuickMatch() override;
  void OnStartRoomMatchClicked() override;
  void StartRoomMatchAsHost();
  void StartClientMatchFromHost();
  void RequestTimeSync();
  void EnterRoomLobby();
  void ReturnToRoomLobby() override;
  void ResetPlayersForMatch();
  void BeginRound();
  [[nodiscard]] bool AreAllOpponentsOut() const;
  void CheckScoreOutcome();
  void FinishMatch();
  void ShowMatchResult() override;
  void RefreshPlayerList();
  [[nodiscard]] static int ComparePlayersByScore(const P2PPeer& a, const P2PPeer& b);
  void LoadPlayerName() override;
  void OnNameEdited(const std::string& text);
  [[nodiscard]] int GetSavedPort() const override;
  void OnPortEdited(const std::string& text);
  // The phase clock of one frame (the rematch wait and the countdown), then the round begin at 2.
  void StepMatchPhase(float dt);
  // A running round: the own score to every peer when it changed, at most every kScoreSendInterval.
  void StepScore(float dt);
  // Peers silent for kPeerSilenceSeconds count as left; the round goes on to the last one standing.
  void StepPeerSilence();
  // The countdown: notes its start, asks for the clock again until a reply holds.
  void StepClockSync(float dt);
  // The port message on the search card while the saved port could not be bound, gone once it is.
  void StepPortNote();

  // ---- what the transport (PeerSession) and the play scene (PeerPlay) ask of the session ----
  [[nodiscard]] float MatchPhase() const override { return matchPhase; }
  [[nodiscard]] bool LocalWon() const override { return localWon == 1; }
  [[nodiscard]] bool RoomMatch() const override;
  [[nodiscard]] int MatchesPlayed() const override { return matchesPlayed; }
  [[nodiscard]] int MatchesWon() const override { return matchesWon; }
  [[nodiscard]] int ScoreMargin() const override { return scoreMargin; }
  void ConnectToService() override;
  bool HandleButton(BtnManager& button) override;
  void SetMatchPhase(float phase) override { matchPhase = phase; }
  [[nodiscard]] std::string OwnPlayerName() const override;
  [[nodiscard]] bool ClockSynced() const override { return clockSynced != 0; }
  void SetRoundStartTime(double seconds) override { roundStartTime = static_cast<float>(seconds); }
  void HideLobbyPanel() override;
  void ResetMatchCounts() override { matchesPlayed = matchesWon = 0; }
  [[nodiscard]] std::string LabelText(Label label) const override;
  void SetLabelText(Label label, const std::string& text) override;

  // A one-shot start timer of the room owner; one per timer.
  struct HostStartClosure {
    int timerIndex = 0;
    void SendStartSeedCallback() const;
  };

  // ---- peer messages ----
  void EnqueuePeerMessage(std::string message, int sender) override;
  void ClearIncomingMessages();
  void SendPlayerInfo(int target) override;
  void ApplyPlayerInfo(const std::string& info, int index) override;
  [[nodiscard]] static std::string SanitizePlayerName(std::string_view text);
  void SendScore(int score, int second);
  // The first step of every frame: one pose of the newest figure every 0.05 s of a running round.
  void StepPoseStream(float dt);
  // The inbox step: one task per received message, handled in the next frame.
  void StepInbox();
  // Handles one message at once, against the sender's table position (tests and the task).
  void HandleNow(const std::string& message, int sender);

 protected:
  void OnWake() override;
  void OnStart() override;
  void OnUpdate() override;
  void OnDestroy() override;
  [[nodiscard]] int UpdatePriority() const override { return 10; }

 private:
  // PlayerP2PNetMessages.cpp
  static Task HandleMessageRoutine(Ref<PlayerP2PNet> self, std::string message, int sender, net::Endpoint from);
  // Whether the handled code ends its task at once (else one frame later).
  [[nodiscard]] static bool EndsAtOnce(std::string_view code, bool poseWithoutAvatar);
  // Returns whether the pose came from a sender without avatar.
  bool HandlePose(int sender, const std::string& payload);
  void HandleTimeSyncReply(int sender, const std::string& payload);
  void HandlePeerList(int sender, const std::string& payload);
  void HandleBranchStep(int sender, std::string_view code, const std::string& payload);
  void BuildAvatar(int sender, const std::string& payload);
  [[nodiscard]] bool OneAgainstOne() const;
  [[nodiscard]] int TimeSyncAnswerer() const;
  // This device sets its clock by another's during a start (a room guest, a quick-match guest).
  [[nodiscard]] bool AsksForClock() const;
  // The countdown may not end yet: the clock is not synced, or a host has not heard its opponent.
  [[nodiscard]] bool HoldsForClock() const;
  // Shows the search card of a quick match, searching or (before the connection) not yet.
  void ShowQuickMatchCard(bool searching);

  // PlayerP2PNet.cpp
  void StartOneShot(float seconds, void (*fn)(PlayerP2PNet&, int), int arg);
  void SetBanner(bool show);
  static void SendToPeers(const std::string& message, int target);
  static std::string NewSeedText();
  static void SendRoundResult(PlayerP2PNet& self, int won);

};

}  // namespace vandrel
