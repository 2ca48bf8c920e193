#pragma once

namespace vandrel {

// One world's progress: the level being played, the highest level reached, rounds started there.
struct LevelRecord {
  int level = 1;
  int maxLevel = 1;
  int attemptsAtMax = 0;

  friend bool operator==(const LevelRecord&, const LevelRecord&) = default;
};

}  // namespace vandrel
