#pragma once

#include <cstdint>

namespace vandrel {

class World;
class Object;

// A player that plays "MainScene" by itself, for end-to-end tests, benchmarks and demos. Call Step
// before each frame: it reads the round and presses or lets go, like a finger on the screen.
//
// Careful, it launches a queued figure only when the launch is clear of every grendo in sight, so its
// figures climb out of reach before a grendo arrives; reckless, it launches at every chance; with
// launching off it never presses during a round, and the grendos take every figure.
class ScriptedPlayer {
 public:
  explicit ScriptedPlayer(World& world) : world_(world) {}

  bool launching = true;
  // Seconds between two taps of the launch finger.
  double tapInterval = 0.3;
  bool careful = true;

  void Step();
  // A tap on an interface element: pressed now, let go at the next Step.
  void TapOn(const Object* element);
  [[nodiscard]] int launches() const noexcept { return launches_; }

 private:
  [[nodiscard]] bool SafeToLaunch() const;
  [[nodiscard]] bool FigureQueued() const;

  World& world_;
  bool pressed_ = false;
  double lastTap_ = -1e9;
  int launches_ = 0;
};

}  // namespace vandrel
