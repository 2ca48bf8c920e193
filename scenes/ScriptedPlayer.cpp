/*
 * Plays a round by turning its state into pointer presses, one decision per Step. A press made in
 * one Step, or by TapOn, is let go in the next, so a tap lasts from one call to the next and no
 * launch is considered in the releasing call.
 */
#include "scenes/ScriptedPlayer.h"

#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "play/BlockManager.h"
#include "play/BlockState.h"
#include "play/MainController.h"
#include "play/PlayerController.h"
#include "scenes/SimulatedPlayer.h"

namespace vandrel {

void ScriptedPlayer::Step() {
  InputState& input = world_.input();
  // The release comes before the other checks, so a press is let go even if the round has just
  // ended or launching was switched off.
  if (pressed_) {
    input.ReleasePointer();
    pressed_ = false;
    return;
  }
  if (!launching) return;
  MainController* main = MainController::instance.get();
  if (main == nullptr || main->gameState != GameState::Running) return;
  // lastTap_ starts far in the past, so the first launch has no interval to wait for. TapOn leaves
  // it unchanged.
  if (world_.time() - lastTap_ < tapInterval || !FigureQueued() || !SafeToLaunch()) return;
  // The middle of the screen: no button of the round lies there, and the press is the launch.
  const WorldSettings& s = world_.settings();
  input.PressPointer({static_cast<float>(s.screenWidth) * 0.5f, static_cast<float>(s.screenHeight) * 0.5f});
  pressed_ = true;
  lastTap_ = world_.time();
  ++launches_;
}

void ScriptedPlayer::TapOn(const Object* element) {
  const auto* rect = element ? element->GetComponent<RectTransform>() : nullptr;
  if (rect == nullptr) return;
  const auto r = rect->canvasRect();
  world_.input().PressPointer(Canvas::CanvasToScreen(r.center()));
  pressed_ = true;
}

bool ScriptedPlayer::FigureQueued() const {
  PlayerController* pc = PlayerController::instance.get();
  if (pc == nullptr) return false;
  for (const auto& ref : pc->sticks())
    if (BlockManager* b = ref.get(); b && b->id >= 0 && b->state == BlockState::Queued) return true;
  return false;
}

bool ScriptedPlayer::SafeToLaunch() const { return !careful || SimulatedPlayer::LaunchIsClear(); }

}  // namespace vandrel
