#pragma once

#include <vector>

#include "platform/core/Math.h"

namespace vandrel {

// The colours the scenes share: the sky themes the play scene cycles through and the interface tones.
class ScenePalette {
 public:
  [[nodiscard]] static std::vector<Color> ThemeColors();

  static constexpr Color kNight{0.09f, 0.13f, 0.24f, 1};        // loading screen, backdrops
  static constexpr Color kDim{0.05f, 0.07f, 0.14f, 0.72f};      // behind popups and panels
  static constexpr Color kCard{0.13f, 0.19f, 0.33f, 0.96f};     // popup cards
  static constexpr Color kPlay{0.98f, 0.62f, 0.16f, 1};         // the main action
  static constexpr Color kAction{0.20f, 0.62f, 0.86f, 1};       // ordinary buttons
  static constexpr Color kQuiet{0.36f, 0.42f, 0.55f, 1};        // back, close, decline
  static constexpr Color kGood{0.30f, 0.74f, 0.38f, 1};         // coins, video rewards
  static constexpr Color kGold{1.0f, 0.84f, 0.25f, 1};          // coins and power
  static constexpr Color kText{1, 1, 1, 1};
  static constexpr Color kInk{0.10f, 0.12f, 0.20f, 1};
  static constexpr Color kWater{0.12f, 0.45f, 0.66f, 1};
  static constexpr Color kWood{0.55f, 0.36f, 0.20f, 1};
  static constexpr Color kWon{0.35f, 0.90f, 0.45f, 1};
  static constexpr Color kLost{0.95f, 0.33f, 0.30f, 1};
  static constexpr Color kDisabled{0.45f, 0.45f, 0.48f, 1};
};

}  // namespace vandrel
