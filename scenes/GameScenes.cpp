#include "scenes/GameScenes.h"

#include "platform/core/World.h"
#include "scenes/BootScene.h"
#include "scenes/IntroScene.h"
#include "scenes/LevelScene.h"
#include "scenes/MainScene.h"
#include "scenes/StickScene.h"
#include "scenes/StickerGallery.h"
#include "scenes/StoreScene.h"
#include "scenes/resources/GameResources.h"

namespace vandrel {

void RegisterGameScenes(World& world) {
  RegisterGameResources(world.resources());
  world.RegisterScene(BootScene::kName, &BootScene::Build);
  world.RegisterScene(MainScene::kName, &MainScene::Build);
  world.RegisterScene(LevelScene::kName, &LevelScene::Build);
  world.RegisterScene(StickerGallery::kName, &StickerGallery::Build);
  world.RegisterScene(StickScene::kName, &StickScene::Build);
  world.RegisterScene(StoreScene::kName, &StoreScene::Build);
  world.RegisterScene(IntroScene::kName, &IntroScene::Build);
}

}  // namespace vandrel
