/*
 * Builds one tween sequence on the target at start, and does nothing without a target.
 */
#include "play/Sequences.h"

#include "platform/core/Transform.h"
#include "platform/tween/Tweens.h"

namespace vandrel {

void Sequences::OnStart() {
  Transform* t = target.get();
  if (!t) return;
  TweenSequence seq = NewTweenSequence();
  seq.Append(TweenMoveY(t, 2.0f, 1.0f));
  seq.Join(TweenRotate(t, Vector3{0, 135, 0}, 1.0f));
  seq.Append(TweenLocalScaleY(t, 0.2f, 1.0f));
  // Duration is 2 s here, as the turn shares the first second with the move, so a drift inserted
  // at 0 spans one whole pass.
  TweenHandle drift = TweenMoveX(t, 4.0f, seq.Duration());
  drift.SetRelative();
  seq.Insert(0.0f, drift);
  seq.SetLoops(4, LoopType::Yoyo);
}

}  // namespace vandrel
