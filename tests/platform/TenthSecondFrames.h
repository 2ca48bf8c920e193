#pragma once

#include "support/WorldFixture.h"

namespace vandrel::test {

// A fresh world stepped in frames of 0.1 s, so fractions of one-second tweens and states read easily.
class TenthSecondFrames : public WorldFixture {
 protected:
  using WorldFixture::WorldFixture;
  void Frames(int n, double dt = 0.1) {
    for (int i = 0; i < n; ++i) world().Step(dt);
  }
};

}  // namespace vandrel::test
