// The peer messages: the inbox, one task per message, the pose stream and the avatars.
#include <algorithm>

#include "localisation/I18N.h"
#include "multiplayer/P2PPeer.h"
#include "multiplayer/PeerMessage.h"
#include "multiplayer/PeerMessageCode.h"
#include "multiplayer/PlayerP2PNet.h"
#include "multiplayer/ZelkP2PNet.h"
#include "platform/anim/Animator.h"
#include "platform/core/Object.h"
#include "platform/core/Resources.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/services/PlatformServices.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "play/MainController.h"
#include "play/PlayerController.h"
#include "services/GlobalHelper.h"

namespace vandrel {

namespace {

// Turns text messages from other peers into match state and sends this device's own out. A message
// is queued with its sender's endpoint, started as a task by the inbox step and handled a frame
// later by HandleNow, which picks the action by code; codes that do not return there go on to
// HandleBranchStep, where round results and rematches are decided. Handlers share the peer table
// and its parallel endpoint list, the match phase, the round start time and the sync flag. A pose
// needs an avatar first, so an early one triggers a skin request whose answer builds it.
ZelkP2PNet* Net() { return ZelkP2PNet::instance.get(); }

constexpr int kLastModelId = 56;

void Send(std::string_view code, const std::string& payload, int target) {
  // The code goes directly in front of the payload with no separator, and without a transport the
  // message is silently dropped.
  if (ZelkP2PNet* net = Net()) net->SendToPeers(std::string(code) + payload, target, "");
}

// Returns null for an index outside the table. The pointer refers into the table, so look it up
// again after a call that may add or remove peers.
P2PPeer* Record(int index) {
  ZelkP2PNet* net = Net();
  if (!net || index < 0 || static_cast<std::size_t>(index) >= net->peers.size()) return nullptr;
  return &net->peers[static_cast<std::size_t>(index)];
}

}  // namespace

// ---- inbox ----

void PlayerP2PNet::EnqueuePeerMessage(std::string message, int sender) {
  InboxEntry entry{std::move(message), sender, {}};
  // The endpoint is noted now because the index may mean another peer by the time the message is
  // handled. A sender outside the list leaves it at its default.
  if (const ZelkP2PNet* net = Net(); net && sender >= 0 && static_cast<std::size_t>(sender) < net->peerEndPoints.size())
    entry.from = net->peerEndPoints[static_cast<std::size_t>(sender)];
  peerInbox.Push(std::move(entry));
}

// Affects queued messages only; those already handed to a task are still handled.
void PlayerP2PNet::ClearIncomingMessages() { peerInbox.clear(); }

void PlayerP2PNet::StepInbox() {
  if (peerInbox.empty()) return;
  for (InboxEntry& entry : peerInbox.TakeAll()) {
    // Once either instance is gone, the rest of the batch taken from the inbox is not started.
    if (!instance || !ZelkP2PNet::instance) break;
    StartTask(HandleMessageRoutine(Ref<PlayerP2PNet>(this), std::move(entry.message), entry.sender, entry.from));
  }
}

// Takes its arguments by value because the coroutine outlives the inbox entry they came from.
Task PlayerP2PNet::HandleMessageRoutine(Ref<PlayerP2PNet> self, std::string message, int sender, net::Endpoint from) {
  co_await NextFrame();
  PlayerP2PNet* s = self.get();
  ZelkP2PNet* net = Net();
  if (!s || !net || sender == -1) co_return;
  // The table may have changed since the hand-over: the sender is wherever it stands now.
  const int current = net->FindPeerIndex(from);
  // A sender that has left the table since the hand-over has its message dropped.
  if (current < 0) co_return;
  const PeerMessage m = PeerMessage::Split(message);
  // Read before HandleNow runs, since handling may change the table and the record with it.
  const bool poseWithoutAvatar = m.code == PeerMessageCode::Pose && !(Record(current) && Record(current)->avatar);
  s->HandleNow(message, current);
  if (!EndsAtOnce(m.code, poseWithoutAvatar)) co_await NextFrame();
}

// Affects only how long the task lives: the message has already been handled when this is asked.
bool PlayerP2PNet::EndsAtOnce(std::string_view code, bool poseWithoutAvatar) {
  return poseWithoutAvatar || code == PeerMessageCode::TimeSyncRequest || code == PeerMessageCode::TimeSyncReply ||
         code == PeerMessageCode::PlayerInfo || code == PeerMessageCode::PlayerInfoRequest ||
         code == PeerMessageCode::Leaving || code == PeerMessageCode::GuestHello || code == PeerMessageCode::PeerList;
}

// ---- handling by code ----

void PlayerP2PNet::HandleNow(const std::string& message, int sender) {
  ZelkP2PNet* net = Net();
  if (!net || sender < 0 || static_cast<std::size_t>(sender) >= net->peers.size()) return;
  const PeerMessage m = PeerMessage::Split(message);
  // Returns before the opponent is marked as heard, so a bare Hello does not release a host
  // waiting for it.
  if (m.code == PeerMessageCode::Hello) return;
  const std::string_view code = m.code;
  PlayerController* pc = PlayerController::instance.get();
  // Without a player controller the mode counts as 0, which fails the room checks below that need
  // at least 1.
  const int peerMode = pc ? pc->peerMode : 0;
  if (counting && sender != net->selfIndex) heardSinceStart = true;

  if (code == PeerMessageCode::TimeSyncRequest) {
    // Only the device at table position 0 answers; the others stay silent.
    if (net->selfIndex != 0) return;
    // Before this device's own start it knows no start moment: silence, and the asker asks again.
    const bool started = matchPhase == 1.0f || (matchPhase > 2 && matchPhase <= 5);
    if (!started || roundStartTime <= 0) return;
    // A quick-match host that waited past its own begin for a late opponent: both begin a moment
    // from now, at the moment this answer names.
    if (OneAgainstOne() && matchPhase > 2 && roundStartTime < Time::time() + kLateStartSeconds)
      roundStartTime = Time::time() + kLateStartSeconds;
    // Sends the seconds left rather than a clock time, so the two clocks need no common zero. With
    // a begin at 12.5 and a time of 11.0 it sends 1.5.
    Send(PeerMessageCode::TimeSyncReply, PeerMessage::TimeSyncReplyPayload(m.payload, roundStartTime - Time::time()),
         sender);
    return;
  }
  if (code == PeerMessageCode::TimeSyncReply) return HandleTimeSyncReply(sender, m.payload);
  if (code == PeerMessageCode::PlayerInfo) return ApplyPlayerInfo(m.payload, sender);
  if (code == PeerMessageCode::PlayerInfoRequest) return SendPlayerInfo(sender);
  // Returns at once, because the index may no longer fit the table after the removal.
  if (code == PeerMessageCode::Leaving) return net->RemovePeer(sender);
  if (code == PeerMessageCode::GuestHello) {
    // A guest is taken in only while the phase is idle in a room match; otherwise it just gets an
    // empty Hello.
    if (matchPhase == 0 && net->matchKind == 1 && peerMode >= 1) {
      ApplyPlayerInfo(m.payload, sender);
      net->SendPeerList(sender);
    } else {
      Send(PeerMessageCode::Hello, "", sender);
    }
    return;
  }
  if (code == PeerMessageCode::PeerList) {
    // Only the room owner, record 0, may rebuild a guest's table.
    if (net->isRoomOwner || net->matchKind != 1 || peerMode < 1 || sender != 0) return;
    return HandlePeerList(sender, m.payload);
  }

  P2PPeer* record = Record(sender);
  if (code == PeerMessageCode::SkinId) {
    // Several poses may each ask for the skin before the first answer arrives, so later answers
    // must not build a second avatar.
    if (!record->avatar) BuildAvatar(sender, m.payload);
  } else if (code == PeerMessageCode::SkinRequest) {
    net->SendSkinId(sender);
  } else if (code == PeerMessageCode::Score) {
    // The score is the part before the first comma: "120,35" gives 120, and a text without a comma
    // is read whole.
    const std::optional<int> score = PeerMessage::ParseInt(m.payload.substr(0, m.payload.find(',')));
    if (!score) return;
    opponentScore = *score;
    if (net->matchKind == 0) {
      if (Text* t = opponentScoreText.get()) t->text = std::to_string(opponentScore);
    }
    // opponentScore holds just the latest score heard from anyone; the record keeps it per peer.
    record->score = opponentScore;
    CheckScoreOutcome();
  } else if (code == PeerMessageCode::Pose) {
    if (HandlePose(sender, m.payload)) return;
  } else if (code == PeerMessageCode::RoomStartSeed) {
    // Only the room owner, record 0, starts a guest's round.
    if (matchPhase == 0 && !net->isRoomOwner && net->matchKind == 1 && sender == 0 && pc) {
      pc->roundInfo = m.payload;
      StartClientMatchFromHost();
    }
  } else if (code == PeerMessageCode::RoundWon) {
    if (Object* avatar = record->avatar.get()) {
      // A winner's pose tween is dropped, while a loser's is completed below, before the result is
      // shown on the avatar.
      KillTweensOf(avatar->transform());
      if (pc) pc->OnRoundResult(1, avatar);
    }
    record->status = P2PPeerStatus::Won;
  } else if (code == PeerMessageCode::RoundLost) {
    if (Object* avatar = record->avatar.get()) {
      CompleteTweensOf(avatar->transform());
      if (pc) pc->OnRoundResult(0, avatar);
    }
    // Must be set before the branch step, which asks whether all opponents are out.
    record->status = P2PPeerStatus::Out;
  }
  // RematchSeed has no case above and takes effect only in this call.
  HandleBranchStep(sender, code, m.payload);
}

void PlayerP2PNet::HandleBranchStep(int sender, std::string_view code, const std::string& payload) {
  ZelkP2PNet* net = Net();
  P2PPeer* record = Record(sender);
  if (!net || !record) return;
  if (!OneAgainstOne()) {
    if (code == PeerMessageCode::RoundWon) {
      if (Text* banner = resultText.get()) {
        I18N* i18n = I18N::GetInstance();
        // Without the translation object the key itself is shown in front of the name.
        banner->text = (i18n ? i18n->GetValue("^winner") : std::string("^winner")) + " " + record->GetDisplayName();
        banner->color = Color::white();
      }
    } else if (code == PeerMessageCode::RoundLost) {
      RefreshPlayerList();
      if (AreAllOpponentsOut()) {
        const P2PPeer* own = Record(net->selfIndex);
        // localWon is only raised here; with an own status of 0 or below it keeps its earlier
        // value.
        if (own && own->status > 0) localWon = 1;
        FinishMatch();
      }
    }
    return;
  }
  if (code == PeerMessageCode::RematchSeed) {
    if (matchPhase <= 8) return;
    std::string seed = payload;
    // The payload "A" asks this device to draw the seed, which goes back to the sender so that
    // both hold the same one. Any other payload is taken as the seed itself.
    if (payload == "A") {
      seed = NewSeedText();
      Send(PeerMessageCode::RematchSeed, seed, sender);
    }
    matchPhase = 0;
    net->matchSeed = seed;
    net->StartMatch();
  } else if (code == PeerMessageCode::RoundWon) {
    // The message speaks for the sender, so its win is this device's loss, and the reverse below.
    localWon = 0;
    FinishMatch();
  } else if (code == PeerMessageCode::RoundLost) {
    localWon = 1;
    FinishMatch();
  }
}

// Gives -1 without a transport, which matches no sender, as handled senders are 0 or higher.
int PlayerP2PNet::TimeSyncAnswerer() const {
  const ZelkP2PNet* net = Net();
  if (!net) return -1;
  return net->matchKind == 1 ? 0 : net->hostIndex;
}

void PlayerP2PNet::HandleTimeSyncReply(int sender, const std::string& payload) {
  ZelkP2PNet* net = Net();
  // Position 0 never adjusts its clock, and after the first accepted reply later ones are ignored
  // until clockSynced is reset.
  if (!net || net->selfIndex == 0 || clockSynced != 0) return;
  // A reply counts only from the peer the requests went to.
  if (sender != TimeSyncAnswerer()) return;
  const std::optional<PeerMessage::TimeSync> sync = PeerMessage::ParseTimeSyncReply(payload);
  if (!sync) return;
  const double now = Time::time();
  if (matchPhase > 2 && matchPhase <= 5) {
    // The received seconds left are bounded; the round trip then comes off them.
    const double r = std::clamp(sync->secondsLeft, 0.0, 3.0) - (now - sync->askedAt) / 2.0;
    // Held at exactly 2, the value that begins the round, when the reply comes too late: r of
    // -0.05 gives 2, not 1.95.
    matchPhase = r + 2.0 <= 2.0 ? 2.0f : static_cast<float>(r + 2.0);
    roundStartTime = static_cast<float>(now + r);
  }
  // Also set outside the countdown, where the reply changes neither phase nor start time.
  clockSynced = 1;
}

void PlayerP2PNet::HandlePeerList(int /*sender*/, const std::string& payload) {
  ZelkP2PNet* net = Net();
  if (!net) return;
  const auto entries = PeerMessage::ParsePeerList(payload, ZelkP2PNet::kMaxPeers);
  // The owner always stands first; a list that makes this guest record 0 is not the owner's.
  if (!entries || entries->front().self) return;
  std::size_t k = 0;
  for (const PeerMessage::PeerListEntry& e : *entries) {
    if (e.self) net->selfIndex = static_cast<int>(k);
    if (k < net->peers.size()) {
      P2PPeer& peer = net->peers[k];
      // The same address at the same position keeps its record and name; another address takes the
      // position over with "#" as a placeholder name.
      if (peer.address == e.address) {
        peer.status = P2PPeerStatus::Joined;
      } else {
        // Endpoints must stay in step with the records, since incoming messages find their sender
        // through them.
        net->peerEndPoints[k] = e.endpoint;
        peer.index = static_cast<int>(k);
        peer.address = e.address;
        peer.name = "#";
        peer.status = P2PPeerStatus::Joined;
      }
    } else {
      net->AddPeer(e.address);
    }
    ++k;
  }
  // Records beyond the list are marked as left, not erased, so table positions stay valid. A list
  // of 3 against a table of 5 marks positions 3 and 4.
  for (std::size_t i = 0; i < net->peers.size(); ++i) {
    if (i < k)
      net->RefreshPeerName(static_cast<int>(i));
    else
      net->peers[i].status = P2PPeerStatus::Left;
  }
  RefreshPlayerList();
}

// ---- player info ----

std::string PlayerP2PNet::SanitizePlayerName(std::string_view text) { return PeerMessage::ReplaceSeparators(text); }

void PlayerP2PNet::SendPlayerInfo(int target) {
  const InputField* field = nameField.get();
  // Separators in the typed name are replaced first, or a comma in it would split the message into
  // wrong fields.
  Send(PeerMessageCode::PlayerInfo, ZelkP2PNet::OwnInfo(SanitizePlayerName(field ? field->text() : "")), target);
}

void PlayerP2PNet::ApplyPlayerInfo(const std::string& info, int index) {
  ZelkP2PNet* net = Net();
  P2PPeer* record = Record(index);
  if (!net || !record) return;
  const std::optional<PeerMessage::PlayerInfo> parsed = PeerMessage::ParsePlayerInfo(info);
  if (!parsed) return;
  const std::size_t comma = info.find(',');
  // Cuts out the second field: "1,Ann,x" gives "Ann". Without a second comma the length is huge
  // and the rest of the text is taken.
  const std::string rawName = info.substr(comma + 1, info.find(',', comma + 1) - comma - 1);
  net->CachePeerInfoAt(index,
                       std::to_string(parsed->signedIn) + "," + PeerMessage::StripControls(SanitizePlayerName(rawName)));
  record->signedIn = parsed->signedIn;
  record->name = parsed->name;
}

void PlayerP2PNet::SendScore(int score, int second) {
  const PlayerController* pc = PlayerController::instance.get();
  if (!pc || pc->peerMode <= 0) return;
  Send(PeerMessageCode::Score, std::to_string(score) + "," + std::to_string(second), -1);
  ZelkP2PNet* net = Net();
  // The own record is updated before the outcome check, which also runs for each score received.
  if (P2PPeer* own = net ? Record(net->selfIndex) : nullptr) own->score = score;
  CheckScoreOutcome();
}

// ---- pose stream ----

void PlayerP2PNet::StepPoseStream(float dt) {
  // The frame that uses up the timer still returns; the next pose goes out in a later frame.
  if (sendTimer > 0) {
    sendTimer -= dt;
    return;
  }
  const MainController* mc = MainController::instance.get();
  const PlayerController* pc = PlayerController::instance.get();
  const Object* newest = pc ? pc->newestStick.get() : nullptr;
  if (matchPhase != 1.0f || !mc || mc->gameState != GameState::Running || !newest) return;
  sendSequence += 1;
  const Transform* t = newest->transform();
  // The height is not sent; the receiver uses its own spawn height. The time lets it work out the
  // spacing between two poses.
  const PeerMessage::Pose pose{t->localPosition().x, t->localEulerAngles().y, t->localPosition().z, sendSequence,
                               Time::time()};
  Send(PeerMessageCode::Pose, PeerMessage::PosePayload(pose), -1);
  // Added rather than assigned, so an overshoot carries over: from -0.004 the timer becomes 0.046
  // and the average rate holds.
  sendTimer += kPoseInterval;
}

bool PlayerP2PNet::HandlePose(int sender, const std::string& payload) {
  P2PPeer* record = Record(sender);
  if (!record) return false;
  Object* avatar = record->avatar.get();
  // This pose is lost; the skin answer builds the avatar, and later poses then move it.
  if (!avatar) {
    Send(PeerMessageCode::SkinRequest, "?", sender);
    return true;
  }
  const std::optional<PeerMessage::Pose> pose = PeerMessage::ParsePose(payload);
  // Drops duplicates and poses that arrive out of order, which would pull the avatar backwards.
  if (!pose || pose->sequence <= record->lastPoseSeq) return false;
  const float prev = record->lastPoseTime;
  record->lastPoseSeq = pose->sequence;
  record->lastPoseTime = pose->time;
  const Vector3 position(pose->x, avatarSpawnPosition.y, pose->z);
  const Vector3 euler(0, pose->rotY, 0);
  Transform* t = avatar->transform();
  KillTweensOf(t);
  // With no earlier pose there is no interval to tween over, so the avatar is placed at once, as
  // it is for a peer not playing.
  if (prev <= 0 || record->status != P2PPeerStatus::Playing) {
    t->SetLocalPosition(position);
    t->SetLocalEulerAngles(euler);
    return false;
  }
  // Poses stamped 4.00 and 4.05 give 0.05 s; a time running backwards gives 0, a gap of 2 s gives
  // 0.5.
  const float duration = std::clamp(pose->time - prev, 0.0f, kMaxPoseTween);
  TweenLocalMove(t, position, duration);
  TweenLocalRotate(t, euler, duration);
  return false;
}

// ---- avatars ----

void PlayerP2PNet::BuildAvatar(int sender, const std::string& payload) {
  P2PPeer* record = Record(sender);
  const PlayerController* pc = PlayerController::instance.get();
  const std::optional<int> parsed = PeerMessage::ParseInt(payload);
  if (!record || !pc || !parsed || !pc->stickHolderTemplate || !pc->playField) return;
  // An id outside 0 to 56 falls back to model 0, so the resource path is built from a number in
  // range.
  const int id = (*parsed < 0 || *parsed > kLastModelId) ? 0 : *parsed;
  Object* holder = Object::Instantiate(*pc->stickHolderTemplate);
  if (!holder) return;
  // The avatar is moved by received poses alone, so the body and collider that would let physics
  // act on it are removed.
  if (Rigidbody* body = holder->GetComponent<Rigidbody>()) holder->RemoveComponent(body);
  if (BoxCollider* box = holder->GetComponent<BoxCollider>()) holder->RemoveComponent(box);
  if (Object* model = Resources::Load("3rd/Stick/Stick_" + std::to_string(id))) {
    Object* slot = holder->GetChild(0);
    Object* copy = Object::Instantiate(*model, slot ? slot : holder, false);
    // Root motion would let the animation shift the model away from the received position.
    if (Animator* animator = copy ? copy->GetComponent<Animator>() : nullptr) animator->applyRootMotion = false;
  }
  holder->SetParent(pc->playField.get(), false);
  if (Object* body = holder->FindChild("Body")) {
    if (Object* root = body->GetChild(0)) {
      if (Animator* animator = root->GetComponent<Animator>()) animator->SetFloat("Speed_f", 5);
    }
  }
  // Set after the parenting, since the position is relative to the play field.
  holder->transform()->SetLocalPosition(avatarSpawnPosition);
  // Set even if the model failed to load; from here on poses are applied and the skin is no longer
  // requested.
  record->avatar = holder;
}

}  // namespace vandrel
