/*
 * Plays one round in a throwaway world: it makes a temporary data folder, writes the starting
 * preferences, loads the scene, then steps player and world in turn until the round ends or time
 * runs out. The controllers are reached through static instances, so the results are read while
 * the world still exists. The world goes first, then its folder.
 */
#include "scenes/RoundTrial.h"

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "platform/core/Preferences.h"
#include "platform/core/World.h"
#include "play/MainController.h"
#include "play/PlayerController.h"
#include "play/ScoreManager.h"
#include "scenes/GameScenes.h"
#include "services/GlobalHelper.h"

namespace vandrel {

namespace {

int Score() { return ScoreManager::instance ? ScoreManager::instance->GetScore() : 0; }

}  // namespace

RoundTrial::Result RoundTrial::Play(const Setup& setup, const std::string& assets) {
  Result result;
  // mkdtemp writes the chosen name over the X's, so this must be a writable array and not a
  // pointer to a literal.
  char pattern[] = "/tmp/vandrel-trial-XXXXXX";
  const char* dir = mkdtemp(pattern);
  if (dir == nullptr) return result;
  const std::string dataDir = dir;
  {
    WorldSettings s;
    s.persistentDataPath = dataDir;
    s.dataPath = assets;
    s.randomSeed = setup.seed;
    auto world = std::make_unique<World>(s);
    FreshGameRun();
    RegisterGameScenes(*world);
    Preferences::SetInt("World", setup.world);
    Preferences::SetInt("WorldMax", setup.world);
    if (setup.world > 0) GlobalHelper::WriteLevelRecord(setup.world, setup.level, setup.level, 0, true);
    Preferences::Save();
    world->LoadSceneNow("MainScene");
    world->Step();
    world->Step();
    PlayerController* pc = PlayerController::instance.get();
    MainController* mc = MainController::instance.get();
    if (pc != nullptr && mc != nullptr) {
      if (setup.tune) setup.tune(*pc);
      pc->StartRound();
      result.target = PlayerController::targetScore;
      SimulatedPlayer player(*world, setup.model);
      const double start = world->time();
      std::size_t next = 0;
      while (true) {
        const double played = world->time() - start;
        // A loop, since one frame can pass several checkpoints. It runs before the time limit is
        // tested, so with maxSeconds 60 a checkpoint at 60 is still noted. The list must ascend: a
        // late entry holds back those after it.
        while (next < setup.checkpoints.size() && played >= setup.checkpoints[next]) {
          result.scoreAt.push_back(Score());
          ++next;
        }
        if (played >= setup.maxSeconds) break;
        if (!MainController::instance || MainController::instance->gameState != GameState::Running) {
          result.ended = true;
          break;
        }
        player.Step();
        world->Step();
      }
      result.seconds = world->time() - start;
      result.score = Score();
      if (PlayerController* now = PlayerController::instance.get()) {
        result.won = now->levelWon == 1;
        result.eaten = now->sticksPerRound - now->sticksLeft;
      }
      result.taps = player.taps();
      while (result.scoreAt.size() < setup.checkpoints.size()) result.scoreAt.push_back(result.score);
    }
    world.reset();
    PlayerController::ResetRunState();
  }
  // With an error code, a failed removal does not throw and the result is still returned.
  std::error_code ec;
  std::filesystem::remove_all(dataDir, ec);
  return result;
}

}  // namespace vandrel
