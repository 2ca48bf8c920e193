#pragma once

namespace vandrel {

// Easing curves: each maps the linear fraction of a tween (0..1) to the fraction of the way covered.
// The back and elastic curves leave 0..1 on purpose.
enum class Ease {
  Linear,
  InQuad,
  OutQuad,  // the default of every tween
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InSine,
  OutSine,
  InOutSine,
  InBack,
  OutBack,
  InOutBack,
  InBounce,
  OutBounce,
  InOutBounce,
  InElastic,
  OutElastic,
  InExpo,
  OutExpo,
  Count
};

inline constexpr Ease kDefaultEase = Ease::OutQuad;
// Overshoot of the back curves.
inline constexpr float kBackOvershoot = 1.70158f;

// The eased fraction at linear fraction t (clamped to 0..1 first). Unknown values read as linear.
[[nodiscard]] float EaseValue(Ease ease, float t) noexcept;

}  // namespace vandrel
