#pragma once

#include "platform/core/Math.h"
#include "platform/core/Transform.h"
#include "platform/tween/TweenHandle.h"

namespace vandrel {

// Tweens of a transform, on the current world's tween manager. The target is the transform itself;
// a null transform gives an inactive handle. Each ends at the given value (with SetRelative: moves by
// it); rotations take Euler angles in degrees and turn the shortest way.
TweenHandle TweenMove(Transform* t, Vector3 to, float duration);
TweenHandle TweenMoveX(Transform* t, float to, float duration);
TweenHandle TweenMoveY(Transform* t, float to, float duration);
TweenHandle TweenMoveZ(Transform* t, float to, float duration);
TweenHandle TweenLocalMove(Transform* t, Vector3 to, float duration);
TweenHandle TweenLocalMoveX(Transform* t, float to, float duration);
TweenHandle TweenLocalMoveY(Transform* t, float to, float duration);
TweenHandle TweenLocalMoveZ(Transform* t, float to, float duration);
TweenHandle TweenRotate(Transform* t, Vector3 toEuler, float duration);
TweenHandle TweenLocalRotate(Transform* t, Vector3 toEuler, float duration);
TweenHandle TweenLocalScale(Transform* t, Vector3 to, float duration);
TweenHandle TweenLocalScale(Transform* t, float uniform, float duration);
TweenHandle TweenLocalScaleX(Transform* t, float to, float duration);
TweenHandle TweenLocalScaleY(Transform* t, float to, float duration);
TweenHandle TweenLocalScaleZ(Transform* t, float to, float duration);
// Hops `jumps` times on the way to `to` (local), each hop `height` high (a parabola on y added to a
// straight move). The move follows the easing; the hops are spread evenly over the time.
TweenHandle TweenLocalJump(Transform* t, Vector3 to, float height, int jumps, float duration);

}  // namespace vandrel
