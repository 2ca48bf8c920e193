/*
 * Hands the world a name and a Build function for each scene, and puts the static state of a run
 * back to its starting values. No scene is built by this code itself.
 */
#include "scenes/GameScenes.h"

#include "platform/core/World.h"
#include "play/MainController.h"
#include "play/PlayerController.h"
#include "scenes/BootScene.h"
#include "scenes/IntroScene.h"
#include "scenes/LevelScene.h"
#include "scenes/MainScene.h"
#include "scenes/StickScene.h"
#include "scenes/StickerGallery.h"
#include "scenes/StoreScene.h"
#include "scenes/resources/GameResources.h"
#include "services/GlobalHelper.h"

namespace vandrel {

void RegisterGameScenes(World& world) {
  RegisterGameResources(world.resources());
  // Each name comes from the scene's own kName, and a load by name has to use the same text.
  world.RegisterScene(BootScene::kName, &BootScene::Build);
  world.RegisterScene(MainScene::kName, &MainScene::Build);
  world.RegisterScene(LevelScene::kName, &LevelScene::Build);
  world.RegisterScene(StickerGallery::kName, &StickerGallery::Build);
  world.RegisterScene(StickScene::kName, &StickScene::Build);
  world.RegisterScene(StoreScene::kName, &StoreScene::Build);
  world.RegisterScene(IntroScene::kName, &IntroScene::Build);
}

void FreshGameRun() {
  PlayerController::ResetRunState();
  GlobalHelper::coinsCache() = -1;
  GlobalHelper::playTimesCache() = -1;
  GlobalHelper::gamesSinceInterstitial() = -1;
  GlobalHelper::screenshotRequest() = -1;
  // Play time restarts at 0, while the four helper values above get -1. A new static that outlives
  // a run needs its reset in this function too, or one run's value reaches the next.
  MainController::playTimeAccumulator() = 0;
}

}  // namespace vandrel
