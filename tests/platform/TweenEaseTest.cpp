/*
 * Checks EaseValue, which turns a fraction of a tween's time into a fraction of its way: first at
 * chosen fractions, then at the ends and outside the range for each enumerator below Ease::Count,
 * then at the peak of the out-back curve. The tests are plain calls that share no state.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/tween/Ease.h"

namespace vandrel {
namespace {

TEST(TweenEase, ValuesAtKnownFractions) {
  struct Case {
    Ease ease;
    float t;
    float expected;
  };
  // An out curve is its in curve turned around, 1 - f(1 - t): InBounce at 0.5 is 1 - 0.765625 =
  // 0.234375.
  const Case cases[] = {
      {Ease::Linear, 0.3f, 0.3f},         {Ease::InQuad, 0.5f, 0.25f},        {Ease::OutQuad, 0.5f, 0.75f},
      {Ease::InOutQuad, 0.25f, 0.125f},   {Ease::InOutQuad, 0.75f, 0.875f},   {Ease::InCubic, 0.5f, 0.125f},
      {Ease::OutCubic, 0.5f, 0.875f},     {Ease::InOutCubic, 0.25f, 0.0625f}, {Ease::InSine, 0.5f, 0.2928932f},
      {Ease::OutSine, 0.5f, 0.7071068f},  {Ease::InOutSine, 0.25f, 0.1464466f},
      // out-back with overshoot 1.70158 passes 1 on the way
      {Ease::OutBack, 0.5f, 1.0876975f},  {Ease::InBack, 0.5f, -0.0876975f},
      {Ease::OutBounce, 0.5f, 0.765625f}, {Ease::OutBounce, 0.2f, 0.3025f},   {Ease::InBounce, 0.5f, 0.234375f},
      {Ease::InOutBounce, 0.25f, 0.1171875f}, {Ease::InOutBounce, 0.5f, 0.5f}, {Ease::InOutBounce, 0.75f, 0.8828125f},
      {Ease::OutExpo, 0.5f, 0.96875f},    {Ease::InExpo, 0.5f, 0.03125f},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(EaseValue(c.ease, c.t), c.expected, 1e-5f) << "ease " << static_cast<int>(c.ease) << " at " << c.t;
}

TEST(TweenEase, EveryCurveRunsFromZeroToOneAndClampsItsInput) {
  for (int i = 0; i < static_cast<int>(Ease::Count); ++i) {
    auto e = static_cast<Ease>(i);
    EXPECT_NEAR(EaseValue(e, 0), 0, 1e-5f) << i;
    EXPECT_NEAR(EaseValue(e, 1), 1, 1e-5f) << i;
    EXPECT_FLOAT_EQ(EaseValue(e, -3), EaseValue(e, 0)) << i;
    EXPECT_FLOAT_EQ(EaseValue(e, 7), EaseValue(e, 1)) << i;
    // NaN compares false with everything, so a clamp has to treat it on purpose; here it must read
    // as 0.
    EXPECT_FLOAT_EQ(EaseValue(e, std::numeric_limits<float>::quiet_NaN()), EaseValue(e, 0)) << i;
  }
  EXPECT_EQ(kDefaultEase, Ease::OutQuad);
}

TEST(TweenEase, OutBackOvershootsAndSettles) {
  float peak = 0;
  // The peak lies near t = 0.58, so steps of 0.01 come close enough for the tolerance.
  for (int i = 0; i <= 100; ++i) peak = std::fmax(peak, EaseValue(Ease::OutBack, i / 100.0f));
  EXPECT_NEAR(peak, 1.1f, 0.01f);  // the familiar 10 % overshoot of 1.70158
}

}  // namespace
}  // namespace vandrel
