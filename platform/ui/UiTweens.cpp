/*
 * Builds the interface tweens from getter and setter pairs handed to the shared helper `On`, which
 * ties each one to its component as target. The colour and alpha helpers are templates, so Image
 * and Text share one body, while fill amount and anchored position pass their own accessors.
 * Calling one only creates the tween; the value changes later, when the tween runs the setter.
 */
#include "platform/ui/UiTweens.h"

#include "platform/tween/TweenManager.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace vandrel {

namespace {

// The manager never calls the getter or setter once the component (the target) is gone.
template <typename C, typename T, typename Get, typename Set>
TweenHandle On(C* c, Get get, Set set, T to, float duration) {
  // Stops here on null, since the lambdas below dereference `c` without a check.
  if (!c) return {};
  // `T` follows the end value: Color, Vector2 or plain float. The accessors are copied into the
  // lambdas because they outlive this call.
  return TweenTo(TweenTarget(c), [c, get] { return get(*c); }, [c, set](T v) { set(*c, v); }, to, duration);
}

template <typename C>
TweenHandle ColorOf(C* c, Color to, float duration) {
  return On(
      c, [](C& x) { return x.color; }, [](C& x, Color v) { x.color = v; }, to, duration);
}

// Animates one float, so a red, green or blue set elsewhere during the fade is not overwritten.
template <typename C>
TweenHandle AlphaOf(C* c, float alpha, float duration) {
  return On(
      c, [](C& x) { return x.color.a; }, [](C& x, float a) { x.color.a = a; }, alpha, duration);
}

}  // namespace

TweenHandle TweenColor(Image* image, Color to, float duration) { return ColorOf(image, to, duration); }
TweenHandle TweenFade(Image* image, float alpha, float duration) { return AlphaOf(image, alpha, duration); }
TweenHandle TweenFillAmount(Image* image, float to, float duration) {
  return On(
      image, [](Image& x) { return x.fillAmount; }, [](Image& x, float v) { x.fillAmount = v; }, to, duration);
}
TweenHandle TweenColor(Text* text, Color to, float duration) { return ColorOf(text, to, duration); }
TweenHandle TweenFade(Text* text, float alpha, float duration) { return AlphaOf(text, alpha, duration); }

// Goes through the rect's accessors rather than a field, so each step takes the same path as any
// other position change.
TweenHandle TweenAnchoredPosition(RectTransform* rect, Vector2 to, float duration) {
  return On(
      rect, [](RectTransform& r) { return r.anchoredPosition(); },
      [](RectTransform& r, Vector2 v) { r.SetAnchoredPosition(v); }, to, duration);
}
TweenHandle TweenAnchoredPositionX(RectTransform* rect, float to, float duration) {
  return On(
      rect, [](RectTransform& r) { return r.anchoredPosition().x; },
      [](RectTransform& r, float v) { r.SetAnchoredPositionX(v); }, to, duration);
}
TweenHandle TweenAnchoredPositionY(RectTransform* rect, float to, float duration) {
  return On(
      rect, [](RectTransform& r) { return r.anchoredPosition().y; },
      [](RectTransform& r, float v) { r.SetAnchoredPositionY(v); }, to, duration);
}

}  // namespace vandrel
