// The match session: starts, the shared countdown, the round begin, the result and the counters.
#include "multiplayer/PlayerP2PNet.h"

#include <algorithm>

#include "localisation/I18N.h"
#include "localisation/TextCase.h"
#include "multiplayer/P2PButtonActions.h"
#include "multiplayer/P2PPeer.h"
#include "multiplayer/PeerMessage.h"
#include "multiplayer/PeerMessageCode.h"
#include "multiplayer/ZelkP2PNet.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Preferences.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/services/PlatformServices.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "play/MainController.h"
#include "play/PlayerController.h"
#include "play/ScoreManager.h"
#include "services/GlobalHelper.h"
#include "services/SoundManager.h"

namespace vandrel {

namespace {

ZelkP2PNet* Net() { return ZelkP2PNet::instance.get(); }


std::string Localised(const std::string& key) {
  I18N* i18n = I18N::GetInstance();
  return i18n ? i18n->GetValue(key) : key;
}

void SetActive(const Ref<Object>& obj, bool on) {
  if (obj) obj->SetActive(on);
}

void StartPeerRound() {
  if (PlayerController* pc = PlayerController::instance.get()) pc->StartRound();
}


}  // namespace

// ---- lifecycle ----

void PlayerP2PNet::OnWake() {
  // The transport reaches the session through its registration, the play scene through PeerPlay's.
  // OnDestroy takes back both.
  instance = this;
  ZelkP2PNet::RegisterSession(this);
  PeerPlay::Register(this);
}

void PlayerP2PNet::OnStart() {
  SetActive(setupPanel, false);
  // The listeners hold this Ref and test it, so an edit that ends after the component is gone does
  // nothing.
  Ref<PlayerP2PNet> self(this);
  if (InputField* port = portField.get()) {
    port->SetText(std::to_string(GetSavedPort()));
    port->onEndEdit.AddListener([self](const std::string& text) {
      if (self) self->OnPortEdited(text);
    });
  }
  // Filled before the listener below is attached, so loading the name cannot count as an edit.
  LoadPlayerName();
  if (InputField* name = nameField.get()) {
    name->onEndEdit.AddListener([self](const std::string& text) {
      if (self) self->OnNameEdited(text);
    });
  }
  avatarSpawnPosition = Vector3(0, 0, 0);
}

void PlayerP2PNet::OnUpdate() {
  // A single-player frame has no match to step: nothing runs and nothing is allocated.
  const PlayerController* pc = PlayerController::instance.get();
  // All three conditions must hold: a phase still running or a message still queued gets its steps
  // even after peer mode has ended.
  if ((!pc || pc->peerMode <= 0) && matchPhase == 0 && peerInbox.empty()) return;
  const float dt = Time::deltaTime();
  StepPortNote();
  StepPoseStream(dt);
  // Runs before StepMatchPhase, which reads the counting and countdownStartedAt set here to decide
  // whether to hold the countdown. The inbox comes last, so these steps see what its messages
  // changed in the next frame.
  StepClockSync(dt);
  StepMatchPhase(dt);
  StepScore(dt);
  StepPeerSilence();
  StepInbox();
}

void PlayerP2PNet::StepPortNote() {
  Text* note = portNoteText.get();
  if (!note) return;
  const ZelkP2PNet* net = Net();
  const bool show = net && net->bindFailed && !net->serviceConnected;
  if (show) {
    std::string text = ZelkP2PNet::PortErrorText(GetSavedPort());
    if (note->text != text) note->text = std::move(text);
  }
  if (note->gameObject()->activeSelf() != show) note->gameObject()->SetActive(show);
}

void PlayerP2PNet::OnDestroy() {
  ZelkP2PNet::UnregisterSession(this);
  PeerPlay::Unregister(this);
  // A newer session may have put itself into instance in its OnWake; clearing it here would cut
  // that one off.
  if (instance.get() != this) return;
  instance = nullptr;
}

// matchPhase is state and timer in one: 0 is idle, 1 the running round, above 2 up to 5 the
// countdown with the seconds left plus 2, above 8 the wait after a rematch request. That wait runs
// from 10 down to 8, so if nothing changes the phase within two seconds a fresh search starts.
void PlayerP2PNet::StepMatchPhase(float dt) {
  if (matchPhase > 8) {
    matchPhase -= dt;
    if (matchPhase <= 8) {
      matchPhase = 0;
      // Cleared first, since StartQuickMatch would otherwise find the same opponent in the table
      // and could ask it again.
      if (ZelkP2PNet* net = Net()) net->ClearPeers();
      StartQuickMatch();
    }
  } else if (matchPhase > 2) {
    // Counted against the shared start moment rather than frame by frame: a start made earlier in
    // this same frame must not lose this frame's time as well, or its device begins a frame early.
    matchPhase = roundStartTime > 0 ? 2.0f + (roundStartTime - Time::time()) : matchPhase - dt;
    // With the start moment at 100 and the time at 98.5 the phase is 3.5, so 1.5 seconds are left.
    // A moment already past is held at 2, one too far ahead at 5.
    if (matchPhase < 2) matchPhase = 2;
    if (matchPhase > 5) matchPhase = 5;
    // Beginning alone would put this device seconds apart from the others: wait for the clock.
    if (matchPhase == 2.0f && HoldsForClock()) matchPhase = 2.001f;
    // A quick-match opponent not heard once since the start (it left, or was never there): no
    // round against nobody, the search goes on.
    if (matchPhase == 2.0f && counting && OneAgainstOne() && !heardSinceStart) {
      Log::Info("zelk p2p: the opponent was never heard, searching again");
      matchPhase = 0;
      if (ZelkP2PNet* net = Net()) net->ClearPeers();  // and it is not asked for a rematch
      StartQuickMatch();
      return;
    }
  }
  // The equality holds because the clamp above stores exactly 2; a countdown held at 2.001 does
  // not begin the round.
  if (matchPhase == 2.0f) BeginRound();
}

// Tells whether this device follows another's clock. Index 0 does not ask; otherwise the guests of
// a room do, and in a quick match whoever is not the host.
bool PlayerP2PNet::AsksForClock() const {
  const ZelkP2PNet* net = Net();
  if (!net || net->selfIndex == 0) return false;
  return net->matchKind == 1 ? !net->isRoomOwner : net->hostIndex != net->selfIndex;
}

// Keeps the countdown just above its end while the start moment is still uncertain. The hold is
// bounded: 3 seconds plus kSyncHoldSeconds after countdownStartedAt it gives way, and
// StepMatchPhase goes on with what it knows.
bool PlayerP2PNet::HoldsForClock() const {
  if (!counting || countdownStartedAt < 0) return false;
  if (Time::time() - countdownStartedAt >= 3.0f + kSyncHoldSeconds) return false;
  if (AsksForClock()) return clockSynced == 0;
  // A quick-match host that has not heard its opponent since the start: its answer was lost and it
  // starts late; the first request it sends will say when.
  const ZelkP2PNet* net = Net();
  return OneAgainstOne() && net && net->selfIndex == 0 && !heardSinceStart;
}

// Recognises a new countdown by the phase entering the range above 2 up to 5, and stamps it once.
// Leaving the range clears counting, so the following countdown gets its own stamp, retry timer
// and heardSinceStart.
void PlayerP2PNet::StepClockSync(float dt) {
  const bool inCountdown = matchPhase > 2 && matchPhase <= 5;
  if (!inCountdown) {
    counting = false;
    return;
  }
  if (!counting) {
    counting = true;
    countdownStartedAt = Time::time();
    syncRetryTimer = kSyncRetryFrom;
    heardSinceStart = false;
  }
  if (clockSynced != 0 || !AsksForClock()) return;
  syncRetryTimer -= dt;
  if (syncRetryTimer > 0) return;
  // The start's own requests may all have been lost: ask again until a reply holds.
  syncRetryTimer = kSyncRetryInterval;
  ZelkP2PNet* net = Net();
  if (!net) return;
  if (net->matchKind == 1) {
    RequestTimeSync();
  } else {
    net->PingHostOrAnnounceName();
  }
}

// Sends the score when it has changed, with at least kScoreSendInterval between sends. A change
// during the wait is not lost: lastSentScore keeps the old value, so the newest score goes when
// the timer has run out.
void PlayerP2PNet::StepScore(float dt) {
  if (scoreSendTimer > 0) scoreSendTimer -= dt;
  const MainController* mc = MainController::instance.get();
  const ScoreManager* sm = ScoreManager::instance.get();
  if (matchPhase != 1.0f || !mc || mc->gameState != GameState::Running || !sm) return;
  const int score = sm->Score();
  if (score == lastSentScore || scoreSendTimer > 0) return;
  lastSentScore = score;
  scoreSendTimer = kScoreSendInterval;
  SendScore(score, 0);
}

// Turns silence into a departure, and a departure into a result or a new search. It watches from
// the countdown through the round, and in the lobby of a room's owner. When a watch begins, its
// time and the number of peers already gone are noted, so earlier silence and earlier leavers do
// not count.
void PlayerP2PNet::StepPeerSilence() {
  ZelkP2PNet* net = Net();
  if (!net) return;
  const bool inMatch = matchPhase >= 1 && matchPhase <= 5;
  const bool ownerLobby = matchPhase == 0 && net->matchKind == 1 && net->isRoomOwner && net->roomPhase == 1;
  if (!inMatch && !ownerLobby) {
    watching = false;
    return;
  }
  const std::int64_t now = ZelkP2PNet::nowSeconds;
  if (!watching) {
    watching = true;
    watchSince = now;
    leftSeen = 0;
    for (const P2PPeer& peer : net->peers) leftSeen += peer.status == P2PPeerStatus::Left ? 1 : 0;
  }
  bool removed = false;
  // Runs from the end, so a removal that shortens the table leaves the indexes still to visit in
  // place.
  for (int i = static_cast<int>(net->peers.size()) - 1; i >= 0; --i) {
    const P2PPeer& peer = net->peers[static_cast<std::size_t>(i)];
    if (i == net->selfIndex || !P2PPeerStatus::IsPresent(peer.status)) continue;
    // Silence counts from the later of the last message and the start of the watch. A peer last
    // heard long before the countdown thus still gets the full kPeerSilenceSeconds to speak.
    if (now - std::max(peer.lastHeard, watchSince) <= kPeerSilenceSeconds) continue;
    Log::Info("zelk p2p: peer " + std::to_string(i) + " silent for " + std::to_string(now - peer.lastHeard) +
              " s, counted as left");
    net->RemovePeer(i);
    removed = true;
  }
  if (ownerLobby) {
    // The guests that are still there get the table without the one that went.
    if (removed)
      for (int i = 1; i < static_cast<int>(net->peers.size()); ++i) net->SendPeerList(i);
    return;
  }
  int left = 0;
  for (const P2PPeer& peer : net->peers) left += peer.status == P2PPeerStatus::Left ? 1 : 0;
  // Compared over the whole table, not by the removed flag, so a peer marked as left outside the
  // loop above is noticed too.
  if (left <= leftSeen) return;
  leftSeen = left;
  RefreshPlayerList();
  if (OneAgainstOne()) {
    if (net->peers.size() < 2) return;
    const std::size_t opponent = net->selfIndex == 0 ? 1 : 0;
    if (net->peers[opponent].status != P2PPeerStatus::Left) return;
    if (matchPhase == 1.0f) {
      localWon = 1;
      FinishMatch();
    } else {
      // Gone before the begin: no round against nobody, the search goes on.
      Log::Info("zelk p2p: the opponent left before the begin, searching again");
      matchPhase = 0;
      net->ClearPeers();
      StartQuickMatch();
    }
    return;
  }
  // In a larger match a departure does not end the round while another opponent still has a status
  // above 0.
  if (matchPhase == 1.0f && AreAllOpponentsOut()) {
    const P2PPeer* own = net->selfIndex >= 0 && static_cast<std::size_t>(net->selfIndex) < net->peers.size()
                             ? &net->peers[static_cast<std::size_t>(net->selfIndex)]
                             : nullptr;
    if (own && own->status > 0) localWon = 1;
    FinishMatch();
  }
}

// ---- sending and timers ----

void PlayerP2PNet::SendToPeers(const std::string& message, int target) {
  if (ZelkP2PNet* net = Net()) net->SendToPeers(message, target, "");
}

std::string PlayerP2PNet::NewSeedText() { return std::to_string(Random::Range(0, kSeedLimit)); }

// A one-shot timer on the fixed step that ends quietly once this component is gone.
void PlayerP2PNet::StartOneShot(float seconds, void (*fn)(PlayerP2PNet&, int), int arg) {
  Ref<PlayerP2PNet> self(this);
  // fn is a plain function pointer, so the lambdas passed in cannot capture; what they need comes
  // through the session reference and arg.
  DelayedCall(
      seconds,
      [self, fn, arg] {
        if (PlayerP2PNet* s = self.get()) fn(*s, arg);
      },
      this)
      .SetUpdate(UpdateClock::Fixed);
}

void PlayerP2PNet::HostStartClosure::SendStartSeedCallback() const {
  ZelkP2PNet* net = Net();
  if (!net) return;
  // The middle timer also repeats the seed: a guest that misses both others would stay behind.
  if (timerIndex == 1) net->SendPeerList(-1);
  // Read when the timer fires, not when it was set, so a send carries what roundInfo holds at that
  // moment.
  const PlayerController* pc = PlayerController::instance.get();
  SendToPeers(std::string(PeerMessageCode::RoomStartSeed) + (pc ? pc->roundInfo : std::string()), -1);
}


// ---- starts ----

void PlayerP2PNet::StartQuickMatch() {
  ZelkP2PNet* net = Net();
  if (!net) return;
  // The status splits three ways: below 0 shows the error and stops, 0 connects first, above 0
  // goes on to the search.
  if (net->serviceStatus < 0) {
    net->ShowServiceError();
    return;
  }
  if (net->serviceStatus == 0) {
    // Not connected yet (or the port was taken): the card with the port field comes up now, and
    // the search starts by itself once the connection opens.
    net->quickMatchPending = true;
    net->StartTask(net->ConnectToService());
    ShowQuickMatchCard(false);
    return;
  }
  // This sets matchPhase to 0, so the request at the end goes out unless the rematch branch has
  // raised the phase to 10.
  ShowQuickMatchCard(true);

  if (net->peers.size() >= 2 && net->pairwiseMatch) {
    const std::size_t opponent = net->selfIndex == 0 ? 1 : 0;
    const P2PPeer& other = net->peers[opponent];
    // A rematch needs an opponent heard less than 30 seconds ago: last heard at 100, it qualifies
    // at 129 but not at 130.
    if (other.status != P2PPeerStatus::Left && other.lastHeard > ZelkP2PNet::nowSeconds - 30) {
      matchPhase = 10;
      SendToPeers(std::string(PeerMessageCode::RematchSeed) + "A", -1);
    }
  }
  if (matchPhase == 0) net->RequestQuickMatch();
}

// Returns the session to its state before a start: start moment, sync flag, scores and result are
// reset and the phase goes to 0. The searching flag is false while the card merely waits for the
// connection.
void PlayerP2PNet::ShowQuickMatchCard(bool searching) {
  ZelkP2PNet* net = Net();
  if (!net) return;
  roundStartTime = 0;
  clockSynced = 0;
  counting = false;  // the next start is a countdown of its own
  ClearIncomingMessages();
  net->matchmakingActive = searching;
  net->matchKind = 0;
  SetActive(lobbyPanel, true);
  SetActive(setupPanel, true);
  matchPhase = 0;
  PlayerController* pc = PlayerController::instance.get();
  if (pc) pc->peerMode = 1;
  SetBanner(false);
  if (net->pairwiseMatch) {
    SetActive(roomPanel, false);
    SetActive(quickMatchPanel, true);
  } else if (Text* list = playerListText.get()) {
    list->text = "loading...";
  }
  opponentScore = 0;
  if (Text* t = opponentScoreText.get()) t->text = "0";
  localWon = 0;
  StartPeerRound();
}

void PlayerP2PNet::OnStartRoomMatchClicked() {
  ZelkP2PNet* net = Net();
  // The table includes the owner, so more than one entry means that a guest is there.
  if (!net || net->peers.size() <= 1) return;
  net->roomPhase = 10;
  StartRoomMatchAsHost();
}

void PlayerP2PNet::StartRoomMatchAsHost() {
  ZelkP2PNet* net = Net();
  if (!net || matchPhase > 0 || !net->isRoomOwner) return;
  net->SendPeerList(-1);
  // Must come before the phase is set to 5 below, because it puts matchPhase back to 0.
  EnterRoomLobby();
  // FinishMatch refuses to end a round while roomPhase is not 0.
  net->roomPhase = 0;
  PlayerController* pc = PlayerController::instance.get();
  if (pc) pc->roundInfo = NewSeedText();
  // Agrees with the phase of 5 set below: 2 plus the 3 seconds left.
  roundStartTime = Time::time() + 3.0f;
  // The seed goes out after 0.3, 0.8 and 1.3 seconds, inside the countdown, so a guest that misses
  // one or two can still start in time.
  for (int k = 0; k < 3; ++k) {
    StartOneShot(0.3f + 0.5f * static_cast<float>(k),
                 [](PlayerP2PNet&, int index) { HostStartClosure{index}.SendStartSeedCallback(); }, k);
  }
  StartOneShot(1.5f, [](PlayerP2PNet&, int) { if (ZelkP2PNet* net = Net()) net->SendSkinId(-1); }, 0);
  matchPhase = 5;
  if (MainController* mc = MainController::instance.get()) mc->gameState = GameState::Over;
  StartPeerRound();
  ResetPlayersForMatch();
}

// The guest's side of a room start. While matchPhase is above 0 a further call changes nothing, so
// a repeated start message cannot restart the countdown.
void PlayerP2PNet::StartClientMatchFromHost() {
  ZelkP2PNet* net = Net();
  if (!net || matchPhase > 0) return;
  net->roomPhase = 0;
  clockSynced = 0;
  SendToPeers(std::string(PeerMessageCode::Hello), -1);
  // Its own clock until the owner's answer corrects it.
  roundStartTime = Time::time() + 3.0f;
  // The requests are due after 0.2, 0.8 and 1.4 seconds; RequestTimeSync drops those that come
  // once clockSynced is set.
  for (int k = 0; k < 3; ++k)
    StartOneShot(0.2f + 0.6f * static_cast<float>(k), [](PlayerP2PNet& s, int) { s.RequestTimeSync(); }, k);
  StartOneShot(1.6f, [](PlayerP2PNet&, int) { if (ZelkP2PNet* net = Net()) net->SendSkinId(-1); }, 0);
  matchPhase = 5;
  if (MainController* mc = MainController::instance.get()) mc->gameState = GameState::Over;
  StartPeerRound();
  ResetPlayersForMatch();
}

void PlayerP2PNet::RequestTimeSync() {
  if (clockSynced != 0) return;
  // The own clock travels with the request and comes back in the reply, from which the round trip
  // can be measured.
  SendToPeers(std::string(PeerMessageCode::TimeSyncRequest) + PeerMessage::FormatClock(Time::time()), 0);
}

// Leaves roundStartTime and clockSynced alone, as the owner's start passes through here too;
// ReturnToRoomLobby clears both itself before calling this.
void PlayerP2PNet::EnterRoomLobby() {
  counting = false;
  ZelkP2PNet* net = Net();
  if (net) {
    net->matchmakingActive = false;
    net->matchKind = 1;
  }
  SetActive(lobbyPanel, true);
  SetActive(setupPanel, true);
  matchPhase = 0;
  if (PlayerController* pc = PlayerController::instance.get()) pc->peerMode = 1;
  SetBanner(false);
  SetActive(roomPanel, true);
  SetActive(quickMatchPanel, false);
  RefreshPlayerList();
  localWon = 0;
}

void PlayerP2PNet::ReturnToRoomLobby() {
  roundStartTime = 0;
  clockSynced = 0;
  EnterRoomLobby();
  StartPeerRound();
}

void PlayerP2PNet::ResetPlayersForMatch() {
  if (ZelkP2PNet* net = Net()) {
    // A record that left stays left: marked playing, it would never lose and hold up the last
    // player standing for ever.
    for (P2PPeer& peer : net->peers) {
      if (P2PPeerStatus::IsPresent(peer.status)) peer.status = P2PPeerStatus::Playing;
      peer.score = 0;
      peer.lastPoseSeq = 0;
      peer.lastPoseTime = -1;
    }
  }
  SetActive(lobbyPanel, false);
  RefreshPlayerList();
  if (PlayerController* pc = PlayerController::instance.get()) StartTask(pc->SpawnGrendos());
}

// Turns the finished countdown into a running round. Phase 1 is what lets StepScore send, and lets
// StepPeerSilence count a departure as a result instead of searching again.
void PlayerP2PNet::BeginRound() {
  MainController* mc = MainController::instance.get();
  if (mc) mc->gameState = GameState::Running;
  matchPhase = 1;
  localWon = 0;
  if (mc) mc->ShowPanel(11);
  SetActive(lobbyPanel, false);
  SetActive(setupPanel, false);
  SetBanner(false);
  ZelkP2PNet* net = Net();
  if (net) net->matchmakingActive = false;
  sendTimer = 0;
  sendSequence = 0;
  // Zero counts as already sent, so no score message goes out until the score moves away from 0.
  lastSentScore = 0;
  scoreSendTimer = 0;
  if (net) {
    // Every round, a rematch too, starts the avatars' poses afresh, so none is taken for an old one.
    for (P2PPeer& peer : net->peers) {
      peer.lastPoseSeq = 0;
      peer.lastPoseTime = -1;
    }
    // A room start resets its players in ResetPlayersForMatch; a quick match that is not pairwise
    // gets the same reset here.
    if (!net->pairwiseMatch && net->matchKind == 0) {
      for (P2PPeer& peer : net->peers) {
        if (P2PPeerStatus::IsPresent(peer.status)) peer.status = P2PPeerStatus::Playing;
        peer.score = 0;
      }
      net->RefreshPeerName(net->selfIndex);
      RefreshPlayerList();
    }
  }
  PlayerController::StartRoundMusic();
}

// ---- deciding the round ----

bool PlayerP2PNet::OneAgainstOne() const {
  const ZelkP2PNet* net = Net();
  return net && net->matchKind == 0 && net->pairwiseMatch;
}

// Also true for a table without opponents and without a transport, so callers must not read it as
// proof that somebody was beaten.
bool PlayerP2PNet::AreAllOpponentsOut() const {
  const ZelkP2PNet* net = Net();
  if (!net) return true;
  for (std::size_t i = 0; i < net->peers.size(); ++i) {
    if (static_cast<int>(i) == net->selfIndex) continue;
    if (net->peers[i].status > 0) return false;
  }
  return true;
}

// Decides the round by a lead larger than scoreMargin. One against one with a margin of 10 and an
// own score of 50, an opponent at 61 wins and one at 39 loses; from 40 to 60 play goes on.
void PlayerP2PNet::CheckScoreOutcome() {
  ZelkP2PNet* net = Net();
  if (!net) return;
  const ScoreManager* sm = ScoreManager::instance.get();
  const int s = sm ? sm->Score() : 0;
  const int m = scoreMargin;
  if (net->matchKind != 1 && net->pairwiseMatch) {
    if (opponentScore > s + m) {
      localWon = 0;
      FinishMatch();
    } else if (opponentScore < s - m) {
      localWon = 1;
      FinishMatch();
    }
    return;
  }
  RefreshPlayerList();
  if (sortedPlayers.empty()) return;
  // RefreshPlayerList has just sorted the table, so the front entry is the leader among those
  // still in.
  if (net->peers[static_cast<std::size_t>(sortedPlayers.front())].score > s + m) {
    localWon = 0;
    FinishMatch();
    return;
  }
  bool anyIn = false;
  for (int at : sortedPlayers) {
    P2PPeer& peer = net->peers[static_cast<std::size_t>(at)];
    if (peer.index == net->selfIndex) continue;
    // Two points wider than the test for the own loss: with a margin of 10 and an own score of 50,
    // a peer counts as out below 38.
    if (peer.score < s - m - 2) peer.status = P2PPeerStatus::Out;
    if (peer.status > 0) anyIn = true;
  }
  if (anyIn) return;
  localWon = 1;
  FinishMatch();
}

// Does nothing unless the game state is above 0, roomPhase is 0 and no search runs. The played and
// won counters cover rooms and larger matches, while one against one leaves them untouched.
void PlayerP2PNet::FinishMatch() {
  const MainController* mc = MainController::instance.get();
  ZelkP2PNet* net = Net();
  if (!mc || mc->gameState <= 0 || !net || net->roomPhase != 0 || net->matchmakingActive) return;
  if (!OneAgainstOne()) {
    // Reported as lost, but with no opponent left in: the last player standing wins, so the result
    // is turned round before it is counted.
    if (localWon == 0 && AreAllOpponentsOut()) {
      localWon = 1;
      matchesPlayed += 1;
      matchesWon += 1;
    } else {
      matchesPlayed += 1;
      if (localWon == 1) matchesWon += 1;
    }
  }
  if (PlayerController* pc = PlayerController::instance.get()) StartTask(pc->EndRound());
}

void PlayerP2PNet::SetBanner(bool show) {
  if (Text* banner = resultText.get()) banner->gameObject()->SetActive(show);
}

void PlayerP2PNet::ShowMatchResult() {
  // Lets a result through once, since the next line sets the phase to 0 and a second call returns
  // here.
  if (matchPhase <= 0) return;
  matchPhase = 0;
  Text* banner = resultText.get();
  if (banner) {
    SetBanner(true);
    // A tween still running from an earlier win would go on changing the scale set below.
    KillTweensOf(banner->transform());
    banner->transform()->SetLocalScale(Vector3(1, 1, 0));
  }
  if (localWon != 0) {
    if (banner) {
      banner->text = ToUpperInvariant(Localised("^winner"));
      banner->color = Color::yellow();
    }
    if (SoundManager* sound = SoundManager::instance.get()) sound->PlaySound(sound->winSound, true, true, 1.0f);
    if (banner) {
      banner->transform()->SetLocalScale(Vector3(0, 0, 0));
      TweenLocalScale(banner->transform(), Vector3(1, 1, 1), 0.5f).SetEase(Ease::OutBounce);
    }
  } else {
    // The loser marks its own record as out before the list is rebuilt, so its line moves below
    // the players still in and takes the small black style.
    if (ZelkP2PNet* net = Net()) {
      if (net->selfIndex >= 0 && static_cast<std::size_t>(net->selfIndex) < net->peers.size())
        net->peers[static_cast<std::size_t>(net->selfIndex)].status = P2PPeerStatus::Out;
    }
    RefreshPlayerList();
    if (banner) {
      banner->text = ToUpperInvariant(Localised("^failed"));
      banner->color = Color::red();
    }
  }
  if (MainController* mc = MainController::instance.get()) mc->ShowPanel(11);
  // Nothing acknowledges the result, and the last player standing only wins once every other's loss
  // has arrived: the same message goes twice more, well before any next start.
  const int won = localWon != 0 ? 1 : 0;
  SendRoundResult(*this, won);
  // The result travels as arg, so the repeats stay the same even if localWon is reset before they
  // fire.
  for (const float delay : {0.3f, 0.6f}) StartOneShot(delay, &SendRoundResult, won);
}

// A win gives 99 and so code "099", a loss gives "098"; the last "0" is the payload.
void PlayerP2PNet::SendRoundResult(PlayerP2PNet& /*self*/, int won) {
  SendToPeers("0" + std::to_string(98 + won) + "0", -1);
}

// Negative when a ranks first. The bonus of 10000 lifts players still in above those who are out:
// 3 points and in counts 10003, ahead of 250 points and out. Scores must stay well below the bonus
// for this to hold.
int PlayerP2PNet::ComparePlayersByScore(const P2PPeer& a, const P2PPeer& b) {
  const int ka = a.score + (a.status > 0 ? 10000 : 0);
  const int kb = b.score + (b.status > 0 ? 10000 : 0);
  return kb < ka ? -1 : (kb > ka ? 1 : 0);
}

// Rebuilds sortedPlayers, then the visible list. The entries are indexes into the peer table and
// go stale when it changes, so code that reads them refreshes first, as CheckScoreOutcome does.
void PlayerP2PNet::RefreshPlayerList() {
  sortedPlayers.clear();
  const ZelkP2PNet* net = Net();
  if (net) {
    for (std::size_t i = 0; i < net->peers.size(); ++i) sortedPlayers.push_back(static_cast<int>(i));
    // Stable, so players of equal rank keep their table order and their lines do not swap between
    // refreshes.
    std::stable_sort(sortedPlayers.begin(), sortedPlayers.end(), [net](int a, int b) {
      return ComparePlayersByScore(net->peers[static_cast<std::size_t>(a)], net->peers[static_cast<std::size_t>(b)]) < 0;
    });
  }
  Text* list = playerListText.get();
  // Left after the sorting, because CheckScoreOutcome needs sortedPlayers even where no list label
  // exists.
  if (!list || !net) return;
  std::string out;
  for (int at : sortedPlayers) {
    const P2PPeer& peer = net->peers[static_cast<std::size_t>(at)];
    // A player who left stays in sortedPlayers but gets no line.
    if (peer.status < -9) continue;
    std::string line = peer.GetDisplayName() + " (" + std::to_string(peer.score) + ")";
    if (peer.status <= 0) line = "<size=30><color=black>" + line + "</color></size>";
    out += line + "\n";
  }
  list->text = out;
}

// ---- what the transport asks of the session ----

std::string PlayerP2PNet::OwnPlayerName() const {
  const InputField* field = nameField.get();
  return SanitizePlayerName(field ? field->text() : std::string());
}

void PlayerP2PNet::HideLobbyPanel() { SetActive(lobbyPanel, false); }

bool PlayerP2PNet::RoomMatch() const {
  const ZelkP2PNet* net = Net();
  return net && net->matchKind == 1;
}

void PlayerP2PNet::ConnectToService() {
  // Run on the transport itself, so the task dies with the object whose fields it writes.
  if (ZelkP2PNet* net = Net()) net->StartTask(net->ConnectToService());
}

bool PlayerP2PNet::HandleButton(BtnManager& button) { return P2PButtonActions::Dispatch(button); }

// The room id to join is read from the input field if there is one, else from a plain text.
// SetLabelText chooses the same way, so both work on the same place.
std::string PlayerP2PNet::LabelText(Label label) const {
  if (label == Label::JoinRoomId) {
    if (const InputField* field = joinRoomField.get()) return field->text();
  }
  const Ref<Text>* which = label == Label::RoomId          ? &roomIdText
                           : label == Label::RoomPeerList  ? &roomPeerListText
                           : label == Label::RoomPeerCount ? &roomPeerCountText
                                                           : &joinRoomIdText;
  const Text* t = which->get();
  return t ? t->text : std::string();
}

void PlayerP2PNet::SetLabelText(Label label, const std::string& text) {
  if (label == Label::JoinRoomId) {
    if (InputField* field = joinRoomField.get()) return field->SetText(text);
  }
  Ref<Text>* which = label == Label::RoomId          ? &roomIdText
                     : label == Label::RoomPeerList  ? &roomPeerListText
                     : label == Label::RoomPeerCount ? &roomPeerCountText
                                                     : &joinRoomIdText;
  if (Text* t = which->get()) t->text = text;
}

// ---- name and port ----

void PlayerP2PNet::LoadPlayerName() {
  InputField* field = nameField.get();
  if (!field) return;
  if (ZelkP2PNet::LocalUserSignedIn()) {
    field->SetText(PlatformServices::Games().LocalUserName());
  } else {
    field->SetText(Preferences::GetString(userNameKey, ""));
  }
}

// A signed-in player's edit is undone, not saved: the field returns to the account name and the
// stored name stays as it was.
void PlayerP2PNet::OnNameEdited(const std::string& text) {
  if (ZelkP2PNet::LocalUserSignedIn()) {
    if (InputField* field = nameField.get()) field->SetText(PlatformServices::Games().LocalUserName());
    return;
  }
  Preferences::SetString(userNameKey, text);
  Preferences::Save();
}

int PlayerP2PNet::GetSavedPort() const {
  const ZelkP2PNet* net = Net();
  const int fallback = net ? net->localPort : 12128;
  // A stored port no socket can bind (edited by hand, or saved by an older build) is not used.
  const int saved = Preferences::GetInt(portKey, fallback);
  // A stored 0 or 70000 therefore gives the fallback.
  return saved >= 1 && saved <= 65535 ? saved : fallback;
}

void PlayerP2PNet::OnPortEdited(const std::string& text) {
  ZelkP2PNet* net = Net();
  // Texts under three characters are refused before they are parsed, so "80" fails although the
  // number itself is in range.
  const std::optional<int> port = text.size() < 3 ? std::nullopt : PeerMessage::ParseInt(text);
  if (!port || *port <= 0 || *port > 65535) {
    GlobalHelper::ShowMessage("Port Must Unique and != 0, like: " + std::to_string(net ? net->localPort : 12128));
    // The refused text does not stay in the field: it shows the port in use again.
    if (InputField* field = portField.get()) field->SetText(std::to_string(GetSavedPort()));
    return;
  }
  // Stored before the connection task starts, so GetSavedPort already answers with the new port.
  Preferences::SetInt(portKey, *port);
  Preferences::Save();
  if (!net) return;
  // StepPortNote hides its note while this is true, so it must be cleared for a failed bind of the
  // new port to show.
  net->serviceConnected = false;
  net->StartTask(net->ConnectToService());
}

}  // namespace vandrel
