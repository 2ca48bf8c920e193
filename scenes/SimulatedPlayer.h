#pragma once

#include <string_view>

namespace vandrel {

class World;

// A player model for measuring how fair "MainScene" is: it plays a round by itself, as a kind of
// player would. Call Step before each frame. Every model first taps the help card away when a round
// opens with it, as a new player does.
//
// - Attentive: launches only when the front slot and the run path stay clear of grendos for the time
//   a launch needs (standing up, climbing, turning and running one slot back), as far as it can see.
// - SteadyTapper: taps once a second, whatever happens.
// - Holder: keeps the press down.
class SimulatedPlayer {
 public:
  enum class Model { Attentive, SteadyTapper, Holder };

  SimulatedPlayer(World& world, Model model) : world_(world), model_(model) {}

  void Step();
  [[nodiscard]] int taps() const noexcept { return taps_; }
  [[nodiscard]] static std::string_view Name(Model model);
  // Whether a figure launched now would climb and run one slot back before any grendo in sight
  // reaches the front slot, and no grendo waits there or is still turning away.
  [[nodiscard]] static bool LaunchIsClear();

  // Seconds between two taps of the attentive player at the most, and of the steady tapper.
  double attentiveGap = 0.3;
  double tapperGap = 1.0;
  // Seconds a new player takes to tap the help card away.
  double readingTime = 0.5;

 private:
  [[nodiscard]] static bool FigureQueued();
  [[nodiscard]] static bool HelpCardShowing();
  void Press();
  void Release();

  World& world_;
  Model model_;
  bool held_ = false;
  bool tapping_ = false;
  double lastTap_ = -1e9;
  double roundStart_ = -1;
  int taps_ = 0;
};

}  // namespace vandrel
