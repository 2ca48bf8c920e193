/*
 * Checks the tweens on Image, Text, RectTransform and Transform by starting them, advancing time
 * with Frames in steps of a tenth of a second, and reading the values back. The expected numbers
 * follow from delay, duration and ease, so changing one of these means working out the frame
 * counts again. Pausing and killing go by component, not by the object that holds it.
 */
#include <gtest/gtest.h>

#include "platform/core/Object.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "TenthSecondFrames.h"

namespace vandrel {
namespace {

using UiTweensTest = test::TenthSecondFrames;

TEST_F(UiTweensTest, ColourFadeAndFillReachTheirEnds) {
  Object* o = Object::Create("hud");
  auto* image = o->AddComponent<Image>();
  auto* label = o->AddComponent<Text>();
  label->color = {1, 0, 0, 0};
  image->color = {0.2f, 0.4f, 0.6f, 1};
  TweenFade(label, 1, 1.5f).SetDelay(0.5f);
  TweenFade(image, 0.2f, 1).SetEase(Ease::Linear);
  TweenFillAmount(image, 0, 1).SetEase(Ease::Linear);
  Frames(5);
  EXPECT_FLOAT_EQ(label->color.a, 0);  // still in its delay
  EXPECT_NEAR(image->color.a, 0.6f, 1e-5f);
  EXPECT_NEAR(image->color.r, 0.2f, 1e-6f);  // a fade leaves the other channels alone
  EXPECT_NEAR(image->fillAmount, 0.5f, 1e-5f);
  // Twenty frames make 2 s, just the label's 0.5 s delay plus its 1.5 s fade.
  Frames(15);
  EXPECT_EQ(label->color, (Color{1, 0, 0, 1}));
  EXPECT_EQ(image->color, (Color{0.2f, 0.4f, 0.6f, 0.2f}));
  EXPECT_FLOAT_EQ(image->fillAmount, 0);
  TweenColor(label, Color::white(), 0);
  Frames(1);
  EXPECT_EQ(label->color, Color::white());
}

TEST_F(UiTweensTest, AnchoredPositionMovesWholeAndPerAxis) {
  Object* canvas = Object::Create("canvas");
  canvas->AddComponent<Canvas>();
  Object* panel = Object::Create("panel");
  panel->SetParent(canvas, false);
  auto* rect = RectTransform::Require(panel);
  rect->SetAnchoredPosition({0, -300});
  // Ends at 0.75 s. At the first check it is halfway through, where out-quad gives 1 - 0.5 * 0.5 =
  // 0.75, so y is -300 + 225 = -75.
  TweenAnchoredPositionY(rect, 0, 0.5f).SetDelay(0.25f);
  TweenAnchoredPositionX(rect, 100, 1).SetEase(Ease::Linear);
  Frames(5);
  EXPECT_NEAR(rect->anchoredPosition().x, 50, 1e-3f);
  EXPECT_NEAR(rect->anchoredPosition().y, -300 + 300 * 0.75f, 1e-3f);  // 0.25 s of 0.5 s, out-quad
  Frames(5);
  EXPECT_EQ(rect->anchoredPosition(), (Vector2{100, 0}));
  // Relative, so the vector is added to the start: (100 - 20, 0 + 40).
  TweenAnchoredPosition(rect, {-20, 40}, 1).SetRelative();
  Frames(10);
  EXPECT_EQ(rect->anchoredPosition(), (Vector2{80, 40}));
}

TEST_F(UiTweensTest, EachComponentIsATargetOfItsOwn) {
  Object* o = Object::Create("button");
  auto* image = o->AddComponent<Image>();
  TweenFillAmount(image, 0, 1);
  TweenLocalMoveX(o->transform(), 5, 1);
  EXPECT_EQ(PauseTweensOf(o->transform()), 1);
  Frames(5);
  EXPECT_LT(image->fillAmount, 1);  // the image's tween runs on
  // The true flag completes the tween on its way out, so the fill lands on 0 without another
  // frame.
  EXPECT_EQ(KillTweensOf(image, true), 1);
  EXPECT_FLOAT_EQ(image->fillAmount, 0);
  EXPECT_FLOAT_EQ(o->transform()->localPosition().x, 0);
}

TEST_F(UiTweensTest, NullOrDestroyedComponentsAreNeverTouched) {
  EXPECT_FALSE(TweenFade(static_cast<Image*>(nullptr), 1, 1).IsActive());
  EXPECT_FALSE(TweenAnchoredPosition(nullptr, {}, 1).IsActive());
  Object* o = Object::Create("o");
  auto* image = o->AddComponent<Image>();
  TweenHandle h = TweenColor(image, Color::black(), 1);
  Frames(2);
  // Two frames into a ten-frame tween, so writes would still be due.
  o->RemoveComponent(image);
  Frames(10);  // ASan would catch a write to the removed image
  EXPECT_FALSE(h.IsActive());
}

}  // namespace
}  // namespace vandrel
