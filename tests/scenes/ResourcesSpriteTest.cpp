/*
 * Paints the registered sprites and inspects their RGBA bytes for coverage, colour variety and
 * uniqueness. AllNames joins the three name lists for tests that apply to all sprites, and Measure
 * counts opaque pixels, clear pixels and distinct colours. The last test draws on an IconCanvas
 * directly to pin down its coordinates and edge smoothing.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "platform/ui/Sprite.h"
#include "scenes/resources/GameResources.h"
#include "scenes/resources/GameSprites.h"
#include "scenes/resources/IconCanvas.h"

namespace vandrel {
namespace {

// A name present in two of the lists would appear twice here and fail the uniqueness test.
std::vector<std::string> AllNames() {
  std::vector<std::string> names;
  for (const char* n : GameResources::kGameSprites) names.push_back(n);
  for (const char* n : GameResources::kIconSprites) names.push_back(n);
  for (const char* n : GameResources::kFrameSprites) names.push_back(n);
  return names;
}

// Partly transparent pixels count as neither opaque nor clear, so the two need not add up to the
// whole picture.
struct Coverage {
  int opaque = 0, clear = 0, colours = 0;
};

Coverage Measure(const Sprite& s) {
  Coverage c;
  std::set<std::uint32_t> seen;
  const auto& px = *s.pixels();
  for (std::size_t i = 0; i + 3 < px.size(); i += 4) {
    if (px[i + 3] == 255) ++c.opaque;
    if (px[i + 3] == 0) ++c.clear;
    // Keeps the top four bits of each channel, so close shades merge: red 240 and 255 both become
    // 15. The colour (255, 128, 0) gives 15 + 8 * 16 = 143. Fully clear pixels are skipped because
    // their colour is not visible.
    if (px[i + 3] > 0) seen.insert(static_cast<std::uint32_t>(px[i] >> 4 | (px[i + 1] >> 4) << 4 | (px[i + 2] >> 4) << 8));
  }
  c.colours = static_cast<int>(seen.size());
  return c;
}

TEST(ResourcesSprite, IconsAreRoundShapesOnClearCorners) {
  for (const char* name : GameResources::kIconSprites) {
    SCOPED_TRACE(name);
    auto s = GameSprites::Paint(name);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->width(), GameSprites::kIconSize);
    Coverage c = Measure(*s);
    const int total = s->width() * s->height();
    // For a 100x100 icon these limits are more than 2000 opaque and more than 500 clear pixels.
    EXPECT_GT(c.opaque, total / 5);  // a solid face
    EXPECT_GT(c.clear, total / 20);  // and clear corners
    EXPECT_EQ((*s->pixels())[3], 0);  // top-left corner is clear
  }
}

TEST(ResourcesSprite, ButtonIconsShowAGlyphOnTheirFace) {
  // More than a plain disc: face, rim and glyph colours, with smoothed edges between them.
  for (const char* name : GameResources::kGameSprites) {
    auto s = GameSprites::Paint(name);
    ASSERT_NE(s, nullptr) << name;
    EXPECT_GE(Measure(*s).colours, 6) << name;
  }
}

TEST(ResourcesSprite, EveryNameHasItsOwnPicture) {
  // Whole pixel buffers are the set's keys, so one differing byte makes two pictures distinct.
  std::set<std::vector<std::uint8_t>> pictures;
  for (const std::string& n : AllNames()) {
    auto s = GameSprites::Paint(n);
    ASSERT_NE(s, nullptr) << n;
    EXPECT_TRUE(pictures.insert(*s->pixels()).second) << n << " repeats another sprite";
  }
  EXPECT_EQ(GameSprites::Paint("Btn_Nothing"), nullptr);
}

TEST(ResourcesSprite, FramesAreWhiteForTinting) {
  for (const char* name : GameResources::kFrameSprites) {
    auto s = GameSprites::Paint(name);
    ASSERT_NE(s, nullptr) << name;
    // The offset below is (row * width + column) * 4, four bytes per pixel: the middle of a 4x4
    // sprite is (2 * 4 + 2) * 4 = 40, with its alpha at 43.
    const auto& px = *s->pixels();
    // The centre pixel of a filled frame is opaque white; the spinner's centre is its hole.
    std::size_t mid = (static_cast<std::size_t>(s->height() / 2) * static_cast<std::size_t>(s->width()) +
                       static_cast<std::size_t>(s->width() / 2)) * 4;
    if (std::string(name) == "Frame_Spinner") {
      EXPECT_EQ(px[mid + 3], 0);
    } else {
      EXPECT_EQ(px[mid + 3], 255) << name;
      EXPECT_GE(px[mid], 250) << name;
    }
  }
}

TEST(ResourcesSprite, PaintingIsRepeatable) {
  for (const std::string& n : AllNames()) EXPECT_EQ(*GameSprites::Paint(n)->pixels(), *GameSprites::Paint(n)->pixels()) << n;
}

TEST(ResourcesSprite, CanvasEdgesAreSmoothAndShapesLandWhereAsked) {
  IconCanvas c(64, 64);
  // Lengths are fractions of the canvas: 0.26 * 64 = 16.64 pixels, so the right edge falls at x =
  // 48.64, inside pixel 48.
  c.Circle({0.5f, 0.5f}, 0.26f, Color::white());
  EXPECT_FLOAT_EQ(c.Pixel(32, 32).a, 1.0f);
  EXPECT_FLOAT_EQ(c.Pixel(2, 2).a, 0.0f);
  // The rim pixel, its centre 0.14 px inside the edge, is partly covered.
  float rim = c.Pixel(48, 32).a;
  EXPECT_GT(rim, 0.05f);
  EXPECT_LT(rim, 0.95f);
  // Wide canvases centre the unit square; the frame helpers reach the far edges.
  IconCanvas wide(128, 32);
  // One unit is the 32-pixel height, so a width of 128 is 4 units, centred on 0.5: from 0.5 - 2 =
  // -1.5 to 0.5 + 2 = 2.5.
  EXPECT_FLOAT_EQ(wide.topLeft().x, -1.5f);
  EXPECT_FLOAT_EQ(wide.bottomRight().x, 2.5f);
  // A corner radius of 0 leaves the rectangle square, so the first and last columns must both be
  // filled.
  wide.RoundRect(wide.topLeft(), wide.bottomRight(), 0, {1, 0, 0, 1});
  EXPECT_FLOAT_EQ(wide.Pixel(0, 16).r, 1.0f);
  EXPECT_FLOAT_EQ(wide.Pixel(127, 16).a, 1.0f);
}

}  // namespace
}  // namespace vandrel
