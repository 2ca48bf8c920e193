#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/tween/Tweens.h"
#include "support/WorldFixture.h"

namespace vandrel {
namespace {

class TweenManagerTest : public test::WorldFixture {
 protected:
  // Frames of exactly 0.1 s so fractions of a 1 s tween are easy to read.
  void Frames(int n, double dt = 0.1) {
    for (int i = 0; i < n; ++i) world().Step(dt);
  }
};

TEST_F(TweenManagerTest, DefaultEaseIsQuadraticOut) {
  Object* o = Object::Create("o");
  TweenLocalMoveX(o->transform(), 10, 1);
  Frames(5);
  EXPECT_NEAR(o->transform()->localPosition().x, 7.5f, 1e-4f);  // 10 * (1 - 0.5^2)
  Frames(5);
  EXPECT_NEAR(o->transform()->localPosition().x, 10.0f, 1e-5f);
}

}  // namespace
}  // namespace vandrel
