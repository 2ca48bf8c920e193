#pragma once

namespace vandrel {

// Which part of the progress a cloud push writes.
struct CloudPart {
  static constexpr int UnlockedSticks = 0;
  static constexpr int WorldMax = 1;
  static constexpr int WorldLevels = 2;
};

}  // namespace vandrel
