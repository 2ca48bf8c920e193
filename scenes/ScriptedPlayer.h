#pragma once

#include <cstdint>

namespace vandrel {

class World;
class Object;

// A player that plays "MainScene" by itself, for end-to-end tests, benchmarks and demos. Call Step
// before each frame: it reads the round and presses or lets go, like a finger on the screen.
//
// It launches a queued figure when no grendo is near the front slot or about to reach it, so its
// figures climb out of reach before a grendo arrives; with launching off it never presses during a
// round, and the grendos take every figure.
class ScriptedPlayer {
 public:
  explicit ScriptedPlayer(World& world) : world_(world) {}

  bool launching = true;
  // Seconds between two taps of the launch finger.
  double tapInterval = 0.3;
  // A grendo closer than this (local z) to the queue counts as near.
  float dangerDepth = 12.0f;  // a launch then has about 2.2 s before the next grendo arrives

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
