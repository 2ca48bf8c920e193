#include "scenes/SimulatedPlayer.h"

#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "play/BlockManager.h"
#include "play/BlockState.h"
#include "play/MainController.h"
#include "play/PlayerController.h"

namespace vandrel {

namespace {

// The turn from climbing to running, fixed in the round's rules.
constexpr float kTurnSeconds = 0.15f;
// How far in front of its goal a grendo reaches what stands at the front slot, in local z.
constexpr float kReach = 0.8f;
// A leaving grendo this far along the queue (local x) no longer reaches the front slot.
constexpr float kLeftFront = -1.5f;

}  // namespace

std::string_view SimulatedPlayer::Name(Model model) {
  switch (model) {
    case Model::Attentive:
      return "attentive";
    case Model::SteadyTapper:
      return "steady tapper";
    case Model::Holder:
      return "holder";
  }
  return "?";
}

void SimulatedPlayer::Press() {
  const WorldSettings& s = world_.settings();
  // The middle of the screen: no button of a round lies there.
  world_.input().PressPointer({static_cast<float>(s.screenWidth) * 0.5f, static_cast<float>(s.screenHeight) * 0.5f});
  held_ = true;
  lastTap_ = world_.time();
  ++taps_;
}

void SimulatedPlayer::Release() {
  world_.input().ReleasePointer();
  held_ = false;
  tapping_ = false;
}

bool SimulatedPlayer::FigureQueued() {
  const PlayerController* pc = PlayerController::instance.get();
  if (pc == nullptr) return false;
  for (const auto& ref : pc->sticks())
    if (const BlockManager* b = ref.get(); b && b->id >= 0 && b->state == BlockState::Queued) return true;
  return false;
}

bool SimulatedPlayer::HelpCardShowing() {
  const MainController* mc = MainController::instance.get();
  return mc != nullptr && mc->panels.size() > 7 && mc->panels[7] && mc->panels[7]->activeSelf();
}

bool SimulatedPlayer::LaunchIsClear() {
  const PlayerController* pc = PlayerController::instance.get();
  if (pc == nullptr) return false;
  // From the launch until the figure has run one slot back and scored.
  const float need = pc->standUpTime + pc->riseTime + kTurnSeconds + pc->runTime / 3.0f + 0.1f;
  const float swim = pc->grendoSwimTime;
  for (const auto& ref : pc->grendos()) {
    const BlockManager* g = ref.get();
    if (g == nullptr || g->id < 0) continue;
    const Vector3 at = g->transform()->localPosition();
    if (g->state == BlockState::Leave) {
      if (at.x > kLeftFront) return false;
      continue;
    }
    if (g->phaseTime >= swim) return false;  // waiting at its goal or turning away
    // Seconds until it reaches the front slot, along its straight swim.
    const float startZ = g->startPosition.z, goalZ = pc->grendoGoal.z;
    const float way = startZ - goalZ;
    const float untilReach = way > 0 ? swim * (startZ - (goalZ + kReach)) / way - g->phaseTime : 0.0f;
    if (untilReach < need) return false;
  }
  return true;
}

void SimulatedPlayer::Step() {
  const MainController* mc = MainController::instance.get();
  const bool running = mc != nullptr && mc->gameState == GameState::Running;
  if (!running) {
    if (held_) Release();
    roundStart_ = -1;
    return;
  }
  const double now = world_.time();
  if (roundStart_ < 0) roundStart_ = now;
  if (tapping_) {
    Release();
    return;
  }
  if (HelpCardShowing()) {
    if (held_) {
      Release();
    } else if (now - roundStart_ >= readingTime) {
      Press();
      tapping_ = true;
    }
    return;
  }
  switch (model_) {
    case Model::Attentive:
      if (now - lastTap_ >= attentiveGap && FigureQueued() && LaunchIsClear()) {
        Press();
        tapping_ = true;
      }
      break;
    case Model::SteadyTapper:
      if (now - lastTap_ >= tapperGap) {
        Press();
        tapping_ = true;
      }
      break;
    case Model::Holder:
      if (!held_) Press();
      break;
  }
}

}  // namespace vandrel
