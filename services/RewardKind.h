#pragma once

namespace vandrel {

// What a rewarded video pays for in the play scene.
struct RewardKind {
  static constexpr int Continue = 0;
  static constexpr int Coins = 1;
  static constexpr int Hints = 2;
};

}  // namespace vandrel
