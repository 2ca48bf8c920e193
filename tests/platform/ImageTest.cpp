/*
 * Checks how much of a rectangle a filled Image covers and which canvas elements reach the draw
 * list. Cover reduces an image's triangles to an area and a centroid, so the fill cases fix how
 * much shows and where, but not how the shape is cut up. The draw list test builds a canvas in the
 * fixture's world, then changes it and builds the list again to compare the two results.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/core/Object.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiDrawList.h"
#include "support/WorldFixture.h"

namespace vandrel {
namespace {

// Area alone can't tell the left half of a rectangle from the right half; the centroid can. It has
// meaning only when area is above 0.
struct Coverage {
  float area = 0;
  Vector2 centroid;
};

Coverage Cover(const std::vector<UiVertex>& tris) {
  Coverage c;
  Vector2 sum{};
  // Steps one triangle at a time; the bound handles an empty list and ignores an incomplete triple
  // at the end.
  for (std::size_t i = 0; i + 2 < tris.size(); i += 3) {
    Vector2 a = tris[i].position, b = tris[i + 1].position, d = tris[i + 2].position;
    // Half the cross product of two edges. fabs makes the winding order irrelevant, and
    // overlapping triangles count twice.
    float area = std::fabs((b.x - a.x) * (d.y - a.y) - (d.x - a.x) * (b.y - a.y)) * 0.5f;
    c.area += area;
    // The mean of the corners is the triangle's own centroid. Weighting it by area and dividing by
    // the total below gives the centroid of the whole shape.
    sum = sum + (a + b + d) * (area / 3.0f);
  }
  if (c.area > 0) c.centroid = sum / c.area;
  return c;
}

TEST(Image, FillShowsTheRightShareOfTheRectangle) {
  const Rect r{-50, -50, 100, 100};
  struct Case {
    FillMethod method;
    int origin;
    bool clockwise;
    float amount;
    float share;
    Vector2 centroid;  // where the visible part lies (a quarter from the bottom: the bottom-left square)
  };
  // In this rectangle, 0.3 from the left spans x from -50 to -20, with its middle at -35. Three
  // quarters clockwise from the bottom leave out only the bottom-right square, so the centroid's x
  // is (-25 - 25 + 25) / 3 = -25 / 3.
  const Case cases[] = {
      {FillMethod::Horizontal, Image::kOriginLeft, true, 0.3f, 0.3f, {-35, 0}},
      {FillMethod::Horizontal, Image::kOriginRight, true, 0.5f, 0.5f, {25, 0}},
      {FillMethod::Radial360, Image::kRadialBottom, true, 0.25f, 0.25f, {-25, -25}},
      {FillMethod::Radial360, Image::kRadialBottom, false, 0.25f, 0.25f, {25, -25}},
      {FillMethod::Radial360, Image::kRadialTop, true, 0.5f, 0.5f, {25, 0}},
      {FillMethod::Radial360, Image::kRadialBottom, true, 0.75f, 0.75f, {-25.0f / 3, 25.0f / 3}},
      {FillMethod::Radial360, Image::kRadialBottom, true, 1.0f, 1.0f, {0, 0}},
      {FillMethod::Radial360, Image::kRadialBottom, true, 0.0f, 0.0f, {0, 0}},
      {FillMethod::Horizontal, Image::kOriginLeft, true, 1.7f, 1.0f, {0, 0}},  // clamped
  };
  for (const Case& c : cases) {
    Image image;
    image.type = ImageType::Filled;
    image.fillMethod = c.method;
    image.fillOrigin = c.origin;
    image.fillClockwise = c.clockwise;
    image.fillAmount = c.amount;
    std::vector<UiVertex> tris;
    image.AppendGeometry(r, tris);
    Coverage cov = Cover(tris);
    EXPECT_NEAR(cov.area, c.share * 100 * 100, 1e-1f) << c.amount;
    // An empty fill has no centroid to compare.
    if (c.share > 0) {
      EXPECT_NEAR(cov.centroid.x, c.centroid.x, 1e-2f) << c.amount << " origin " << c.origin;
      EXPECT_NEAR(cov.centroid.y, c.centroid.y, 1e-2f) << c.amount << " origin " << c.origin;
    }
  }
}

class UiDrawListTest : public test::WorldFixture {};

TEST_F(UiDrawListTest, DrawsVisibleElementsInOrderAndLeavesHiddenOnesOut) {
  Object* canvas = Object::Create("canvas");
  canvas->AddComponent<Canvas>();
  Object* back = Object::Create("back");
  back->SetParent(canvas, false);
  RectTransform::Require(back);
  auto* img = back->AddComponent<Image>();
  img->color = {1, 0, 0, 0.5f};
  Object* label = Object::Create("label");
  label->SetParent(canvas, false);
  RectTransform::Require(label);
  label->AddComponent<Text>()->text = "<b>Hi</b>";
  Object* hidden = Object::Create("hidden");
  hidden->SetParent(canvas, false);
  RectTransform::Require(hidden);
  hidden->AddComponent<Image>();
  hidden->SetActive(false);

  std::vector<UiDrawItem> items = UiDrawList::BuildCanvas(world());
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0].object, back);
  EXPECT_EQ(items[0].kind, UiDrawKind::Image);
  EXPECT_EQ(items[0].color, (Color{1, 0, 0, 0.5f}));
  EXPECT_EQ(items[0].triangles.size(), 6u);
  EXPECT_EQ(items[1].object, label);
  ASSERT_EQ(items[1].runs.size(), 1u);
  EXPECT_TRUE(items[1].runs[0].style.bold);

  img->type = ImageType::Filled;
  img->fillAmount = 0;  // nothing left to show
  img->SetEnabled(false);
  items = UiDrawList::BuildCanvas(world());
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(items[0].object, label);
}

}  // namespace
}  // namespace vandrel
