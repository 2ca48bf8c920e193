/*
 * Lets callers configure, pause and end a tween through an index and generation instead of a node
 * pointer. Calls look the tween up afresh, checking first that the manager lives and then that the
 * slot still carries the same generation, so a stale handle falls through to a no-op or zero.
 * Setters write straight into the node, and some are ignored once playback has passed the point
 * where the value is used.
 */
#include "platform/tween/TweenHandle.h"

#include <algorithm>

#include "platform/tween/TweenManager.h"
#include "platform/tween/TweenNode.h"

namespace vandrel {

// Handles share the token, so it outlives the manager and can be asked before the raw pointer is
// used.
TweenManager* TweenHandle::manager() const {
  return manager_ && managerToken_ && managerToken_->alive ? manager_ : nullptr;
}

detail::TweenNode* TweenHandle::Resolve() const {
  TweenManager* m = manager();
  return m ? m->Resolve(index_, generation_) : nullptr;
}

bool TweenHandle::IsActive() const { return Resolve() != nullptr; }

bool TweenHandle::IsPlaying() const {
  const detail::TweenNode* node = Resolve();
  return node && !node->paused;
}

TweenHandle& TweenHandle::SetDelay(float seconds) {
  if (detail::TweenNode* node = Resolve(); node && !node->delayDone) {
    node->delay = detail::ToSeconds(seconds);
    // Restarts the countdown in full: with 0.3 of a 0.5 second delay gone, SetDelay(1) still waits
    // a whole second.
    node->delayLeft = node->delay;
  }
  return *this;
}

TweenHandle& TweenHandle::SetEase(Ease ease) {
  if (detail::TweenNode* node = Resolve()) node->ease = ease;
  return *this;
}

TweenHandle& TweenHandle::SetLoops(int count, LoopType type) {
  if (detail::TweenNode* node = Resolve(); node && !node->begun) {
    // Zero becomes one play, and -5 becomes -1.
    node->loops = count < 0 ? -1 : std::max(count, 1);
    node->loopType = type;
  }
  return *this;
}

TweenHandle& TweenHandle::SetRelative(bool relative) {
  if (detail::TweenNode* node = Resolve(); node && !node->begun) node->relative = relative;
  return *this;
}

TweenHandle& TweenHandle::SetUpdate(UpdateClock clock) {
  if (detail::TweenNode* node = Resolve()) node->clock = clock;
  return *this;
}

TweenHandle& TweenHandle::OnComplete(std::function<void()> fn) {
  if (detail::TweenNode* node = Resolve()) node->onComplete = std::move(fn);
  return *this;
}

TweenHandle& TweenHandle::OnEnd(std::function<void(TweenEnd)> fn) {
  if (detail::TweenNode* node = Resolve()) node->onEnd = std::move(fn);
  return *this;
}

TweenHandle& TweenHandle::SetTarget(TweenTarget target) {
  if (detail::TweenNode* node = Resolve()) node->target = std::move(target);
  return *this;
}

void TweenHandle::Pause() {
  if (detail::TweenNode* node = Resolve()) node->paused = true;
}

void TweenHandle::Play() {
  if (detail::TweenNode* node = Resolve()) node->paused = false;
}

void TweenHandle::Kill(bool complete) {
  // End takes only an index, so the generation is checked here first; otherwise a new tween in a
  // reused slot would be ended.
  if (Resolve()) manager_->End(index_, complete);
}

float TweenHandle::Duration() const {
  const detail::TweenNode* node = Resolve();
  return node ? static_cast<float>(node->duration) : 0.0f;
}

float TweenHandle::Elapsed() const {
  const detail::TweenNode* node = Resolve();
  return node ? static_cast<float>(node->elapsed) : 0.0f;
}

int TweenHandle::Loops() const {
  const detail::TweenNode* node = Resolve();
  return node ? node->loops : 0;
}

}  // namespace vandrel
