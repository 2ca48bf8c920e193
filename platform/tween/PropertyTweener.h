#pragma once

#include <functional>
#include <type_traits>
#include <utility>

#include "platform/core/Math.h"
#include "platform/tween/Tweener.h"

namespace vandrel {

// Value types a property tween interpolates: float, Vector2, Vector3, Color, and Quaternion (the
// shortest way round).
template <typename T>
inline constexpr bool kTweenable = std::is_same_v<T, float> || std::is_same_v<T, Vector2> ||
                                   std::is_same_v<T, Vector3> || std::is_same_v<T, Color> ||
                                   std::is_same_v<T, Quaternion>;

namespace tween_math {
inline float Lerp(float a, float b, float t) { return a + (b - a) * t; }
inline Vector2 Lerp(Vector2 a, Vector2 b, float t) { return a + (b - a) * t; }
inline Vector3 Lerp(Vector3 a, Vector3 b, float t) { return Vector3::LerpUnclamped(a, b, t); }
inline Color Lerp(Color a, Color b, float t) { return Color::LerpUnclamped(a, b, t); }
inline Quaternion Lerp(Quaternion a, Quaternion b, float t) { return Quaternion::SlerpUnclamped(a, b, t); }

// The end of a relative tween: start plus the change (for rotations: the change turns on top of the start).
inline float Offset(float start, float change) { return start + change; }
inline Vector2 Offset(Vector2 start, Vector2 change) { return start + change; }
inline Vector3 Offset(Vector3 start, Vector3 change) { return start + change; }
inline Color Offset(Color s, Color c) { return {s.r + c.r, s.g + c.g, s.b + c.b, s.a + c.a}; }
inline Quaternion Offset(Quaternion start, Quaternion change) { return (start * change).normalized(); }
}  // namespace tween_math

// A tween of one value read by a getter and written by a setter, from the value it has when the tween
// starts to `end` (or, relative, to that value plus `end`).
template <typename T>
class PropertyTweener final : public Tweener {
  static_assert(kTweenable<T>, "tweens interpolate float, Vector2, Vector3, Color or Quaternion");

 public:
  PropertyTweener(std::function<T()> getter, std::function<void(T)> setter, T end)
      : getter_(std::move(getter)), setter_(std::move(setter)), end_(end), target_(end) {}

  void Begin(bool relative) override {
    start_ = getter_ ? getter_() : T{};
    target_ = relative ? tween_math::Offset(start_, end_) : end_;
  }
  void Apply(float eased, float /*linear*/) override {
    if (setter_) setter_(tween_math::Lerp(start_, target_, eased));
  }

  [[nodiscard]] const T& startValue() const noexcept { return start_; }
  [[nodiscard]] const T& endValue() const noexcept { return target_; }

 private:
  std::function<T()> getter_;
  std::function<void(T)> setter_;
  T end_;
  T start_{};
  T target_;
};

}  // namespace vandrel
