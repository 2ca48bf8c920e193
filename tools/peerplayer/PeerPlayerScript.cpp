#include "PeerPlayerScript.h"

#include <chrono>
#include <cstdio>

#include "menus/BtnManager.h"
#include "multiplayer/PlayerP2PNet.h"
#include "multiplayer/ZelkP2PNet.h"
#include "platform/core/Object.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/headless/HeadlessHost.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "play/MainController.h"
#include "play/PlayerController.h"
#include "play/ScoreManager.h"

namespace vandrel {

namespace {

long long WallMicros() {
  return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

}  // namespace

PeerPlayerScript::PeerPlayerScript(HeadlessHost& host, Options options) : host_(host), options_(std::move(options)) {
  if (const PlayerController* pc = PlayerController::instance.get()) grendoGoal_ = pc->grendoGoal;
}

void PeerPlayerScript::Announce(const std::string& line) {
  std::printf("%s\n", line.c_str());
  std::fflush(stdout);
}

// As a tap on a button with that code would.
void PeerPlayerScript::Press(int actionCode) {
  Object* holder = Object::Create("PeerPlayerButton");
  auto* button = holder->AddComponent<BtnManager>();
  button->actionCode = actionCode;
  button->soundMode = 0;
  button->DispatchClick();
  Object::Destroy(holder);
  lastLobbyPress_ = Time::time();
}

void PeerPlayerScript::Lobby() {
  ZelkP2PNet* net = ZelkP2PNet::instance.get();
  PlayerP2PNet* session = PlayerP2PNet::instance.get();
  MainController* mc = MainController::instance.get();
  if (!net || !session || !mc || inRound_ || doneAt_ >= 0) return;
  const float phase = PlayerP2PNet::matchPhase;
  const double now = Time::time();
  if (phase > 8 && !announcedWait_) {
    announcedWait_ = true;
    Announce("REMATCH_WAIT round=" + std::to_string(round_ + 1));
  }
  // A rematch goes from the wait straight into the countdown, without a new search.
  if (lastPhase_ > 8 && phase > 2 && phase <= 5) Announce("REMATCH round=" + std::to_string(round_ + 1));
  lastPhase_ = phase;
  if (phase != 0 || now - lastLobbyPress_ < 1.0) return;
  const bool between = round_ > 0;
  if (between && (mc->restartReady < 1 || viewAt_ >= 0)) return;

  if (options_.mode == "quick") {
    if (leftAt_ >= 0) {
      // Back on the multiplayer menu, as a player who left would be: it connects, and waits.
      if (net->serviceStatus != 1) Press(98);
      if (now - leftAt_ >= options_.idleSeconds) doneAt_ = now;
      return;
    }
    if (options_.leaveAfter >= 0 && searchedAt_ >= 0 && now - searchedAt_ >= options_.leaveAfter) {
      Press(99);
      leftAt_ = now;
      Announce("LEFT");
      return;
    }
    if (net->quickMatchPending) {
      // The card is up but the connection is not: the saved port is taken. Type another one and
      // end the edit, as a player does in the port field.
      if (net->bindFailed && options_.recoverPort > 0 && !typedPort_ && session->portField) {
        typedPort_ = true;
        Announce("PORT_TAKEN port=" + std::to_string(net->localPort));
        const std::string text = std::to_string(options_.recoverPort);
        session->portField->SetText(text);
        session->portField->onEndEdit.Invoke(text);
        Announce("PORT_SET port=" + text);
      }
      return;
    }
    if (net->matchmakingActive) return;
    if (searchedAt_ < 0) searchedAt_ = now;
    Press(between ? 2 : 100);
    // The other's request may already wait in the inbox and start the rematch before the next look.
    lastPhase_ = PlayerP2PNet::matchPhase;
    if (lastPhase_ > 8 && !announcedWait_) {
      announcedWait_ = true;
      Announce("REMATCH_WAIT round=" + std::to_string(round_ + 1));
    }
    return;
  }
  // Rooms need the service first: the multiplayer menu connects to it.
  if (!between && net->serviceStatus != 1) {
    Press(98);
    return;
  }
  if (options_.mode == "host") {
    const std::string roomId = session->roomIdText ? session->roomIdText->text : std::string();
    if (net->roomPhase == 1 && !roomId.empty()) {
      if (!announcedRoom_) {
        announcedRoom_ = true;
        Announce("ROOM " + roomId);
      }
      // As a player would: start once everyone has been in the room, named, for a while, so
      // every guest has had the whole list.
      // From the second round on, those still there at the end of the last one.
      const int want = round_ == 0 || expected_ <= 0 ? options_.players : expected_;
      bool named = static_cast<int>(net->peers.size()) >= want;
      for (const P2PPeer& p : net->peers) named = named && p.name != "#";
      if (!named) fullSince_ = -1;
      else if (fullSince_ < 0) fullSince_ = now;
      else if (now - fullSince_ >= 6.0) {
        fullSince_ = -1;
        Press(105);
      }
      return;
    }
    if (between && net->roomPhase == 0 && net->isRoomOwner) {
      // Once the round is decided for the room (its winner known), play again reopens the room and
      // waits for those still there: a player not heard for a while has gone.
      bool decided = session->localWon == 1 || now - resultAt_ > 20;
      for (const P2PPeer& p : net->peers) decided = decided || p.status == P2PPeerStatus::Won;
      if (!decided) return;
      expected_ = 0;
      for (std::size_t i = 0; i < net->peers.size(); ++i) {
        const P2PPeer& p = net->peers[i];
        const bool self = static_cast<int>(i) == net->selfIndex;
        if (p.status != P2PPeerStatus::Left && (self || ZelkP2PNet::nowSeconds - p.lastHeard <= 5)) ++expected_;
      }
      Press(2);  // play again reopens the room
      return;
    }
    if (!between) {
      if (PlayerController::instance && PlayerController::instance->peerMode < 1) Press(101);
      Press(102);
    }
    return;
  }
  // Guest.
  if (net->roomPhase == 2 || net->matchKind == 1) {
    if (between && net->roomPhase == 0) Press(2);  // play again joins the owner again
    return;
  }
  Press(101);
  if (PeerSession* s = ZelkP2PNet::session()) s->SetLabelText(PeerSession::Label::JoinRoomId, options_.roomId);
  Press(103);
}

void PeerPlayerScript::WatchRound() {
  ZelkP2PNet* net = ZelkP2PNet::instance.get();
  PlayerP2PNet* session = PlayerP2PNet::instance.get();
  MainController* mc = MainController::instance.get();
  PlayerController* pc = PlayerController::instance.get();
  if (!net || !session || !mc || !pc) return;
  const double now = Time::time();
  // What this player's table says of the round once it is decided for it: its own win, or the
  // winner's message (a loser waits for it, as its banner does), or 20 seconds at most.
  if (viewAt_ >= 0 && now >= viewAt_) {
    bool decided = session->localWon == 1 || now >= viewAt_ + 20;
    for (const P2PPeer& p : net->peers) decided = decided || p.status == P2PPeerStatus::Won;
    if (decided) {
      viewAt_ = -1;
      std::string statuses;
      for (std::size_t i = 0; i < net->peers.size(); ++i) statuses += (i ? "," : "") + std::to_string(net->peers[i].status);
      Announce("VIEW round=" + std::to_string(round_) + " self=" + std::to_string(net->selfIndex) +
               " won=" + std::to_string(session->localWon) + " statuses=" + statuses);
      if (round_ >= options_.rounds) doneAt_ = now + 0.2;
    }
  }
  const float phase = PlayerP2PNet::matchPhase;
  if (!inRound_ && phase == 1.0f) {
    inRound_ = true;
    announcedWait_ = false;
    ++round_;
    roundBegin_ = now;
    lastPress_ = -1;
    // Grendos stop short of the queue until this player starts to press: a figure is never taken
    // from a player that does not play.
    pc->grendoGoal = Vector3(grendoGoal_.x, grendoGoal_.y, grendoGoal_.z + 40);
    lastSent_ = 0;
    const long long wall = WallMicros();
    const long long planned = wall - static_cast<long long>((now - session->roundStartTime) * 1e6);
    Announce("BEGIN round=" + std::to_string(round_) + " wall_us=" + std::to_string(wall) +
             " planned_us=" + std::to_string(planned) +
             " frame_us=" + std::to_string(static_cast<long long>(Time::deltaTime() * 1e6)) + " synced=" + std::to_string(static_cast<int>(session->clockSynced)) +
             " self=" + std::to_string(net->selfIndex) + " peers=" + std::to_string(net->peers.size()));
  }
  if (!inRound_) return;
  if (session->sendSequence != lastSent_ && session->sendSequence > 0) {
    lastSent_ = session->sendSequence;
    if (const Object* newest = pc->newestStick.get()) {
      const Vector3 p = newest->transform()->localPosition();
      Announce("SENT round=" + std::to_string(round_) + " seq=" + std::to_string(lastSent_) +
               " x=" + std::to_string(p.x) + " z=" + std::to_string(p.z));
    }
  }
  if (++frames_ % 6 == 0) {
    for (std::size_t i = 0; i < net->peers.size(); ++i) {
      const P2PPeer& peer = net->peers[i];
      const Object* avatar = peer.avatar.get();
      if (static_cast<int>(i) == net->selfIndex || !avatar) continue;
      const Vector3 p = avatar->transform()->localPosition();
      Announce("SEEN round=" + std::to_string(round_) + " peer=" + std::to_string(i) +
               " seq=" + std::to_string(peer.lastPoseSeq) + " x=" + std::to_string(p.x) + " z=" + std::to_string(p.z));
    }
  }
  const std::size_t at = static_cast<std::size_t>(round_ - 1);
  const double pressFrom = at < options_.pressFrom.size() ? options_.pressFrom[at] : -1;
  if (phase == 1.0f && pressFrom >= 0 && now - roundBegin_ >= pressFrom && now - lastPress_ >= options_.tapGap) {
    lastPress_ = now;
    pc->grendoGoal = grendoGoal_;
    host_.Tap({270, 480});
  }
  if (phase == 0 && mc->gameState <= 0) {
    inRound_ = false;
    resultAt_ = now;
    const ScoreManager* sm = ScoreManager::instance.get();
    Announce("RESULT round=" + std::to_string(round_) + " won=" + std::to_string(session->localWon) +
             " score=" + std::to_string(sm ? sm->Score() : 0) + " opponent=" + std::to_string(session->opponentScore) +
             " played=" + std::to_string(session->matchesPlayed) + " wins=" + std::to_string(session->matchesWon) +
             " self=" + std::to_string(net->selfIndex));
    viewAt_ = now + 1.0;
  }
}

bool PeerPlayerScript::Step() {
  if (doneAt_ >= 0 && Time::time() >= doneAt_) {
    Announce("DONE");
    return false;
  }
  WatchRound();
  Lobby();
  return true;
}

}  // namespace vandrel
