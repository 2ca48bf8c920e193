#pragma once

namespace vandrel {

// Board numbers of the game's leaderboards.
struct Leaderboard {
  static constexpr int BestScore = 0;
  static constexpr int LevelReached = 1;
  static constexpr int TotalLevels = 2;
};

}  // namespace vandrel
