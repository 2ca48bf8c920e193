/*
 * Builds number tweens on TweenTo with a constant start value, and timers on top of those.
 */
#include "platform/tween/ValueTweens.h"

#include <utility>

#include "platform/tween/TweenManager.h"

namespace vandrel {

TweenHandle TweenValue(float from, float to, float duration, std::function<void(float)> setter, TweenTarget owner) {
  return TweenTo(std::move(owner), [from] { return from; }, std::move(setter), to, duration);
}

TweenHandle DelayedCall(float seconds, std::function<void()> fn, TweenTarget owner) {
  // No setter is passed, because only reaching the end matters here.
  TweenHandle h = TweenValue(0.0f, 1.0f, seconds, nullptr, std::move(owner));
  h.SetEase(Ease::Linear).OnComplete(std::move(fn));
  return h;
}

}  // namespace vandrel
