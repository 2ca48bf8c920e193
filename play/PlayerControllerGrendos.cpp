// The grendos' half of the fixed step: the spawner, the interval law, their swim, wait and leave,
// and what a bite does to a figure.
#include <algorithm>
#include <string>

#include "platform/anim/Animator.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Random.h"
#include "platform/core/Resources.h"
#include "platform/core/Time.h"
#include "platform/tween/Tweens.h"
#include "play/PlayerController.h"
#include "play/RunningFlag.h"
#include "play/ScoreManager.h"

namespace vandrel {

namespace {

// The turn away from the goal before the leave starts.
constexpr float kTurnAwayTime = 0.25f;
// Local z at which a swimming grendo takes its attack pose.
constexpr float kAttackPoseZ = 2.5f;

// Follows the same two levels that SpawnOneGrendo builds, first child and then model; a missing
// level gives null, and callers skip the animation.
Animator* ModelAnimator(Object* root) {
  if (!root) return nullptr;
  Object* holder = root->GetChild(0);
  Object* model = holder ? holder->GetChild(0) : nullptr;
  return model ? model->GetComponent<Animator>() : nullptr;
}

// Compares addresses and erases the first match. An item that is not in the list changes nothing.
template <typename T>
void Remove(std::vector<Ref<T>>& list, const T* item) {
  auto it = std::find_if(list.begin(), list.end(), [item](const Ref<T>& r) { return r.get() == item; });
  if (it != list.end()) list.erase(it);
}

}  // namespace

// Tells how far the longest interval has shrunk: 0 at the start, 1 at the floor. With a start of
// 3, a floor of 1 and a current value of 2 it gives 0.5. It can pass 1 slightly, because
// StepInterval may end just under the floor.
float PlayerController::DecayProgress() const noexcept {
  const float span = grendoIntervalStart - grendoIntervalFloor;
  if (!(span > 0)) return 0.0f;
  return (grendoIntervalStart - grendoIntervalMax) / span;
}

float PlayerController::DrawInterval() {
  // At least one fixed step, so a spawner loop always ends.
  const float drawn = Random::Range(grendoIntervalMin, grendoIntervalMax);
  return std::max(drawn, Time::fixedDeltaTime());
}

void PlayerController::StepSpawnTimer(float dt) {
  grendoSpawnTimer_ -= dt;
  // The timer keeps falling below zero while the spawner waits its frame, and that debt tells
  // SpawnOneGrendo how late the grendo is. The flag stops a second spawner from starting
  // meanwhile.
  if (grendoSpawnTimer_ <= 0 && !grendoSpawnerRunning_) StartTask(SpawnGrendos());
}

void PlayerController::StepInterval(float dt) {
  // The test comes before the subtraction, so the last step can land under the floor: from 1.005
  // with a floor of 1, a step of 0.01 ends at 0.995.
  if (grendoIntervalMax > grendoIntervalFloor) grendoIntervalMax -= dt * grendoIntervalDecay;
}

// One clock, phaseTime, drives a grendo through its whole visit, and the later phases are tested
// first. With a swim of 4 and a wait of 1, it turns away at 5, leaves from 5.25 and is removed
// after grendoLeaveTime more.
void PlayerController::StepGrendos(float dt) {
  const float waitEnd = grendoSwimTime + grendoWaitTime;
  for (size_t n = grendos_.size(); n-- > 0;) {
    if (n >= grendos_.size()) continue;
    BlockManager* g = grendos_[n].get();
    if (!g) {
      grendos_.erase(grendos_.begin() + static_cast<std::ptrdiff_t>(n));
      continue;
    }
    Transform* t = g->transform();
    g->phaseTime += dt;
    if (g->phaseTime >= waitEnd) {
      float since = g->phaseTime - waitEnd;
      if (g->state == BlockState::Leave) {
        // The leave starts after the turn, so the turn's time comes off before the share of the
        // way out is taken.
        since -= kTurnAwayTime;
        // A leave time of zero ends here at once, so the division below is not reached.
        if (since >= grendoLeaveTime) {
          grendos_.erase(grendos_.begin() + static_cast<std::ptrdiff_t>(n));
          Object::Destroy(g->gameObject());
        } else {
          t->SetLocalPosition(grendoGoal + (grendoExit - grendoGoal) * (since / grendoLeaveTime));
        }
      } else if (since >= kTurnAwayTime) {
        // Snaps to the final angle that the blend below was heading for; movement towards the exit
        // starts on the next step.
        t->SetLocalEulerAngles(grendoLeaveEuler);
        g->state = BlockState::Leave;
        if (grendoAnimStates.size() > 2) {
          if (Animator* a = ModelAnimator(g->gameObject())) a->CrossFade(grendoAnimStates[2], 0.5f);
        }
      } else {
        t->SetLocalEulerAngles(grendoAttackEuler + (grendoLeaveEuler - grendoAttackEuler) * (since / kTurnAwayTime));
      }
    } else if (g->phaseTime >= grendoSwimTime) {
      // No position is set during the wait; the grendo stays where its last swim step left it.
      g->state = BlockState::WaitAtGoal;
    } else {
      t->SetLocalPosition(g->startPosition + (grendoGoal - g->startPosition) * (g->phaseTime / grendoSwimTime));
      // The state test makes the turn start once. Without it a new rotation tween would begin on
      // each step past the line.
      if (g->state != BlockState::AttackPose && t->localPosition().z <= kAttackPoseZ) {
        g->state = BlockState::AttackPose;
        TweenLocalRotate(t, grendoAttackEuler, 0.25f);
      }
    }
  }
}

Task PlayerController::SpawnGrendos() { return SpawnGrendosRoutine(Ref<PlayerController>(this)); }

// Spawns until the timer is above zero, so a long delay is made up in one run: from -0.5 with
// draws of 0.3 the timer goes to -0.2 and then 0.1, giving two grendos.
Task PlayerController::SpawnGrendosRoutine(Ref<PlayerController> self) {
  if (!self || self->grendoSpawnerRunning_) co_return;
  RunningFlag<PlayerController> flag{self, &PlayerController::grendoSpawnerRunning_};
  self->grendoSpawnerRunning_ = true;
  co_await NextFrame();
  if (!self) co_return;
  while (self->grendoSpawnTimer_ <= 0) self->SpawnOneGrendo();
}

void PlayerController::SpawnOneGrendo() {
  // Early in a round every grendo comes from the spawn point; later the spread fans them out.
  const float span = grendoIntervalStart - grendoIntervalFloor;
  // Runs from 0 at the start of the decay to -2 at the floor; a span of zero or less keeps it at
  // 0.
  const float low = span > 0 ? ((grendoIntervalStart - grendoIntervalMax) * -2.0f) / span : 0.0f;
  const float spread = Random::Range(low, 0.0f);
  BlockManager* g = nullptr;
  if (grendoTemplate && playField) g = Object::Instantiate(*grendoTemplate, playField.get());
  if (g) {
    Transform* t = g->transform();
    g->state = BlockState::SwimIn;
    // The time by which the grendo is late becomes its age, so it appears part of the way in. With
    // a timer of -1 and a swim of 4 it starts a quarter along.
    g->phaseTime = -grendoSpawnTimer_;
    // A spread of 0 keeps the spawn x, -1 gives the middle at 0, and -2 gives the mirrored side.
    const Vector3 s(grendoSpawn.x + grendoSpawn.x * spread, grendoSpawn.y, grendoSpawn.z);
    const float along = grendoSwimTime > 0 ? g->phaseTime / grendoSwimTime : 1.0f;
    t->SetLocalPosition(s + (grendoGoal - s) * along);
    t->SetLocalScale(Vector3(grendoScale_, grendoScale_, grendoScale_));
    // Stores the point where the swim begins, not the current place, because StepGrendos measures
    // from it with the full phaseTime.
    g->startPosition = s;
    grendos_.emplace_back(g);
    // Comes after the position is set, since the direction depends on it. The half turn that
    // follows points the opposite side at the goal.
    t->LookAt(grendoGoalWorld_);
    Vector3 e = t->localEulerAngles();
    e.y += 180;
    t->SetLocalEulerAngles(e);
    const int n = Random::Range(1, 7);
    if (Object* model = Resources::Load("3rd/Grendo/grendo_" + std::to_string(n))) {
      Object* holder = g->gameObject()->GetChild(0);
      Object::Instantiate(*model, holder ? holder : g->gameObject(), false);
    } else {
      Log::Warning("No grendo model " + std::to_string(n));
    }
  } else {
    Log::Warning("No grendo template to spawn from");
  }
  // Runs even when nothing could be spawned; otherwise the timer would stay at or below zero and
  // the spawner loop would not end.
  grendoSpawnTimer_ += DrawInterval();
}

// Surviving a bite costs five power. A figure with 4 is eaten, one with 7 goes on with 2, and one
// with 12 has 7 left, which is enough to kill the grendo as well.
void PlayerController::ResolveGrendoBite(BlockManager& figure, BlockManager& grendo) {
  Object* holder = figure.gameObject();
  if (figure.power >= 5) {
    figure.kind = BlockKind::Survivor;
    if (biteSurvivedEffect) Object::Instantiate(*biteSurvivedEffect, holder, false);
    figure.power -= 5;
    ShowPowerMarkers(figure.power, &figure);
    PlayRoundSound(RoundSound::BiteSurvived, true);
    if (Object* body = holder->GetChild(0)) {
      if (Object* model = body->GetChild(0)) {
        TweenLocalScale(model->transform(), 1.6f, 0.25f).SetEase(Ease::InOutBounce);
      }
    }
    if (figure.power >= 5) KillGrendo(figure, grendo);
    return;
  }
  figure.id = -1;
  if (stickEatenEffect && playField) {
    // Placed in the play field and not under the figure, whose holder is destroyed just below.
    Object* effect = Object::Instantiate(*stickEatenEffect, playField.get(), false);
    effect->transform()->SetLocalPosition(holder->transform()->localPosition());
    Object::Destroy(effect, 5);
  }
  Object::Destroy(holder);
  Remove(sticks_, &figure);
  PlayRoundSound(RoundSound::Eaten, true);
  // A negative change lowers only the counter. The reserve already gave this figure up when it was
  // placed.
  ChangeSticksLeft(-1, false);
  // Asked after the removal, so the eaten figure does not count. With no sticks left, a figure
  // still in play can still score, so the round waits for it.
  const bool anyInPlay = std::any_of(sticks_.begin(), sticks_.end(), [](const Ref<BlockManager>& r) {
    return r && r->id >= 0;
  });
  if (sticksLeft <= 0 && !anyInPlay) StartTask(EndRound());
}

void PlayerController::KillGrendo(BlockManager& figure, BlockManager& grendo) {
  grendo.id = -1;
  // The kill uses up all the remaining power, so the markers are cleared too.
  figure.power = 0;
  ShowPowerMarkers(0, &figure);
  if (Animator* a = ModelAnimator(grendo.gameObject())) a->CrossFade("dead", 0);
  Transform* gt = grendo.transform();
  TweenLocalMoveZ(gt, 2, 1);
  // Sinks from second 1 to second 11, so the destroy after 12 comes when the tween is over.
  TweenLocalMoveY(gt, -6, 10).SetDelay(1);
  Object::Destroy(grendo.gameObject(), 12);
  // Out of the list, or StepGrendos would go on setting its position against the tweens.
  Remove(grendos_, &grendo);
  PlayRoundSound(RoundSound::GrendoKilled, true);
  const Vector3 where = gt->localPosition() + Vector3(0.5f, 0, -1);
  if (ScoreManager* sm = ScoreManager::instance.get()) sm->AddScore(grendoKillScore);
  if (grendoKillPopupTemplate && playField) {
    Object* popup = Object::Instantiate(*grendoKillPopupTemplate, playField.get(), false);
    Transform* pt = popup->transform();
    pt->SetLocalPosition(where);
    pt->SetLocalScale(Vector3::zero());
    // The popup grows from zero first; after a second it sinks and shrinks in step with the dead
    // grendo and is destroyed at the same time.
    TweenLocalScale(pt, 0.6f, 0.25f).SetEase(Ease::OutBounce);
    TweenLocalMoveY(pt, -6, 10).SetDelay(1);
    TweenLocalScale(pt, 0.0f, 10).SetDelay(1);
    Object::Destroy(popup, 12);
  }
}

}  // namespace vandrel
