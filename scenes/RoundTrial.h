#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "scenes/SimulatedPlayer.h"

namespace vandrel {

class PlayerController;

// One seeded round of "MainScene" played headless by a simulated player, in a world and a data
// folder of its own, as a new player's first run has it. For the difficulty table and its tests.
class RoundTrial {
 public:
  struct Setup {
    SimulatedPlayer::Model model = SimulatedPlayer::Model::Attentive;
    int world = 0;  // 0 the endless world
    int level = 1;
    std::uint32_t seed = 1;
    double maxSeconds = 300;
    // Seconds of play at which the score is noted (endless rounds).
    std::vector<double> checkpoints;
    // Changes to the scene's values before the round starts (trying out a tuning).
    std::function<void(PlayerController&)> tune;
  };
  struct Result {
    bool ended = false;  // won or lost before maxSeconds
    bool won = false;
    int score = 0;
    int target = 0;
    double seconds = 0;  // of play, to the end or to maxSeconds
    int taps = 0;
    int eaten = 0;
    std::vector<int> scoreAt;  // one per checkpoint; a round over by then keeps its last score
  };

  // `assets` is the folder of the language file.
  [[nodiscard]] static Result Play(const Setup& setup, const std::string& assets);
};

}  // namespace vandrel
