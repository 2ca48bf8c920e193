/*
 * Holds the curve functions and picks one through a table indexed by the Ease value. EaseValue
 * clamps the input first, so the curves can count on 0..1. A new curve needs its enumerator and
 * its table entry at the same position; the array is sized by Ease::Count, so a forgotten entry
 * would be a null pointer.
 */
#include "platform/tween/Ease.h"

#include <array>
#include <cmath>

namespace vandrel {

namespace {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kBack = kBackOvershoot;
constexpr float kBackInOut = kBackOvershoot * 1.525f;

float Linear(float t) { return t; }
float InQuad(float t) { return t * t; }
float OutQuad(float t) { return -t * (t - 2); }
float InOutQuad(float t) { return t < 0.5f ? 2 * t * t : -1 + (4 - 2 * t) * t; }
float InCubic(float t) { return t * t * t; }
float OutCubic(float t) {
  float u = t - 1;
  return u * u * u + 1;
}
float InOutCubic(float t) {
  if (t < 0.5f) return 4 * t * t * t;
  float u = 2 * t - 2;
  return 0.5f * u * u * u + 1;
}
float InSine(float t) { return 1 - std::cos(t * kPi * 0.5f); }
float OutSine(float t) { return std::sin(t * kPi * 0.5f); }
float InOutSine(float t) { return -0.5f * (std::cos(kPi * t) - 1); }
// Dips below 0 before it rises: at t = 0.5 it gives 0.25 * (1.35079 - 1.70158), about -0.088.
float InBack(float t) { return t * t * ((kBack + 1) * t - kBack); }
float OutBack(float t) {
  float u = t - 1;
  return u * u * ((kBack + 1) * u + kBack) + 1;
}
float InOutBack(float t) {
  float u = t * 2;
  if (u < 1) return 0.5f * (u * u * ((kBackInOut + 1) * u - kBackInOut));
  u -= 2;
  return 0.5f * (u * u * ((kBackInOut + 1) * u + kBackInOut) + 2);
}
// Four parabolas that meet at 1, where the ball hits the floor. The first reaches 7.5625 / 2.75² =
// 1 at t = 1 / 2.75; the next is centred on 1.5 / 2.75 and drops to 0.75 between hits. The later
// ones drop only to 0.9375 and 0.984375.
float OutBounce(float t) {
  constexpr float n = 7.5625f;
  constexpr float d = 2.75f;
  if (t < 1 / d) return n * t * t;
  if (t < 2 / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}
float InBounce(float t) { return 1 - OutBounce(1 - t); }
float InOutBounce(float t) {
  return t < 0.5f ? InBounce(t * 2) * 0.5f : OutBounce(t * 2 - 1) * 0.5f + 0.5f;
}
float InElastic(float t) {
  // The ends are returned exactly, because the formula leaves a small remainder at t = 0.
  if (t <= 0 || t >= 1) return t;
  constexpr float period = 0.3f;
  // A quarter period of shift puts the sine at -1 when u = 0, so the curve arrives at exactly 1.
  constexpr float s = period / 4;
  float u = t - 1;
  return -(std::pow(2.0f, 10 * u) * std::sin((u - s) * (2 * kPi) / period));
}
float OutElastic(float t) {
  if (t <= 0 || t >= 1) return t;
  constexpr float period = 0.3f;
  constexpr float s = period / 4;
  return std::pow(2.0f, -10 * t) * std::sin((t - s) * (2 * kPi) / period) + 1;
}
// Without the guard the start would be 2^-10, about 0.001, instead of 0; OutExpo has the same gap
// at its end.
float InExpo(float t) { return t <= 0 ? 0 : std::pow(2.0f, 10 * (t - 1)); }
float OutExpo(float t) { return t >= 1 ? 1 : 1 - std::pow(2.0f, -10 * t); }

using Curve = float (*)(float);
// In the order of the Ease enumeration.
constexpr std::array<Curve, static_cast<int>(Ease::Count)> kCurves = {
    Linear,    InQuad,    OutQuad,  InOutQuad, InCubic,     OutCubic,  InOutCubic,
    InSine,    OutSine,   InOutSine, InBack,   OutBack,     InOutBack, InBounce,
    OutBounce, InOutBounce, InElastic, OutElastic, InExpo,  OutExpo};

}  // namespace

float EaseValue(Ease ease, float t) noexcept {
  if (!(t > 0)) t = 0;  // NaN reads as the start
  if (t > 1) t = 1;
  int i = static_cast<int>(ease);
  // Ease::Count and values cast from outside the enumeration end here and give the clamped t.
  if (i < 0 || i >= static_cast<int>(kCurves.size())) return t;
  return kCurves[static_cast<size_t>(i)](t);
}

}  // namespace vandrel
