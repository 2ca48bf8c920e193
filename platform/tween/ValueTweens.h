#pragma once

#include <functional>

#include "platform/tween/TweenHandle.h"
#include "platform/tween/TweenTarget.h"

namespace vandrel {

// A tween of a plain number from `from` to `to`, handed to `setter` on every step. With an owner (a
// component, say) it ends quietly, without calling anything, once the owner is destroyed; the owner
// is also its target for the by-target calls.
TweenHandle TweenValue(float from, float to, float duration, std::function<void(float)> setter,
                       TweenTarget owner = {});
// Calls `fn` once after `seconds` (a linear dummy tween from 0 to 1). Put it on the fixed step with
// SetUpdate(UpdateClock::Fixed).
TweenHandle DelayedCall(float seconds, std::function<void()> fn, TweenTarget owner = {});

}  // namespace vandrel
