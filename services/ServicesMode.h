#pragma once

namespace vandrel {

// Which game-services backend the dispatcher forwards to.
struct ServicesMode {
  static constexpr int None = 0;
  static constexpr int GooglePlayGames = 1;
  static constexpr int GameCenter = 2;
};

}  // namespace vandrel
