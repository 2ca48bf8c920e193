/*
 * Checks the portrait column that ScreenFit centres in an output, and how output points map into
 * it.
 */
#include "platform/render/ScreenFit.h"

#include <gtest/gtest.h>

namespace vandrel::test {
namespace {

TEST(ScreenFit, OutputsWiderThanTheGameGetACentredPortraitColumn) {
  struct Case {
    int width, height;
    PixelRect screen;
  } cases[] = {
      {540, 960, {0, 0, 540, 960}},      {1080, 2340, {0, 0, 1080, 2340}}, {541, 960, {0, 0, 540, 960}},
      {1920, 1080, {656, 0, 608, 1080}}, {1000, 600, {331, 0, 338, 600}},  {1024, 768, {296, 0, 432, 768}},
      {800, 600, {231, 0, 338, 600}},    {768, 1024, {96, 0, 576, 1024}},  {0, 0, {0, 0, 1, 1}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ScreenFit::Fit(c.width, c.height), c.screen) << c.width << "x" << c.height;
}

TEST(ScreenFit, OutputPointsReadFromTheScreensBottomLeft) {
  const PixelRect screen = ScreenFit::Fit(1000, 600);
  // x loses the column's left edge and y is flipped: (500, 300) gives 500 - 331 = 169 and 600 -
  // 300 = 300. The right edge, 331 + 338 = 669, is already outside.
  EXPECT_EQ(ScreenFit::ToScreen(screen, 331, 0), (Vector2{0, 600}));
  EXPECT_EQ(ScreenFit::ToScreen(screen, 500, 300), (Vector2{169, 300}));
  EXPECT_EQ(ScreenFit::ToScreen(screen, 668, 599), (Vector2{337, 1}));
  EXPECT_TRUE(ScreenFit::Contains(screen, 331, 0));
  EXPECT_TRUE(ScreenFit::Contains(screen, 668.5f, 599));
  EXPECT_FALSE(ScreenFit::Contains(screen, 330.5f, 300));
  EXPECT_FALSE(ScreenFit::Contains(screen, 669, 300));
}

}  // namespace
}  // namespace vandrel::test
