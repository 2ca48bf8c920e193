#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "play/BlockManager.h"
#include "play/MainController.h"
#include "play/PlayerController.h"
#include "play/ScoreManager.h"
#include "services/SoundManager.h"
#include "support/WorldFixture.h"

namespace vandrel::test {

// A small "MainScene" of the tests' own: the services the round calls, a MainController with twelve
// empty panels, a ScoreManager and a PlayerController with figure and grendo templates whose
// colliders are the sizes recommended for the real scene.
class PlayFixture : public WorldFixture {
 protected:
  PlayFixture() : PlayFixture(WorldSettings{}) {}
  explicit PlayFixture(WorldSettings settings);
  ~PlayFixture() override;

  // Collider shapes of the templates: plain ones centred on the objects (every figure within reach of
  // a grendo's centre, lying or standing), or the shapes recommended for the real scene.
  enum class Colliders { Plain, Recommended };
  Colliders colliders_ = Colliders::Plain;

  // The test resources and frame time on the current world (again after Restart).
  void Prepare();
  // Builds and starts the scene (one frame, so every Start has run). `tune` may change the controller's
  // scene values before anything wakes.
  void LoadScene(const std::function<void(PlayerController&)>& tune = {});
  // Six games counted and one seen since the start (LoadScene's default unless the test counted games
  // itself): rounds start without the help card, whose closing press launches nothing. With false, a
  // new player's first games.
  void PastTheFirstGames(bool past);
  // Starts a round and steps one frame, so the filler has placed the first figures.
  void StartRoundAndFill();

  // Steps whole fixed steps (each frame is exactly one fixed step here).
  void Steps(int n) { Step(n); }
  void Hold() { host().Press({100, 100}); }
  void Let() { host().Release(); }
  // A press held for one frame: launches the front figure when the queue is ready.
  void Tap() {
    Hold();
    Step();
    Let();
  }

  [[nodiscard]] PlayerController& pc() { return *PlayerController::instance.get(); }
  [[nodiscard]] MainController& mc() { return *MainController::instance.get(); }
  [[nodiscard]] ScoreManager& scores() { return *ScoreManager::instance.get(); }

  // The live figure records of the round, in placement order.
  [[nodiscard]] std::vector<BlockManager*> Figures();
  [[nodiscard]] std::vector<BlockManager*> FiguresInState(int state);
  [[nodiscard]] std::vector<BlockManager*> LiveGrendos();
  // Puts a grendo from the template on the field at a local position, outside the spawner.
  BlockManager* PlaceGrendo(Vector3 localPosition);
  [[nodiscard]] static Vector3 LocalPos(const BlockManager* b);
  [[nodiscard]] static std::string ModelName(const BlockManager* figure);
  [[nodiscard]] static int MarkerCount(const BlockManager* figure);

  // A sound manager (effects source first, music source second) with a "menu" and a "round" track,
  // stepped once so it has started.
  SoundManager* AddMusicManager();
  // The name of the track the manager is playing, or "" when none plays.
  [[nodiscard]] static std::string PlayingTrack(const SoundManager& sm);

  // The grendo template as the scene built it, also when the controller's own is taken away.
  Ref<BlockManager> grendoProto_;
};

}  // namespace vandrel::test
