#include "scenes/GameScenes.h"

#include "platform/core/World.h"
#include "scenes/BootScene.h"
#include "scenes/LevelScene.h"
#include "scenes/MainScene.h"
#include "scenes/StickerGallery.h"
#include "scenes/resources/GameResources.h"

namespace vandrel {

void RegisterGameScenes(World& world) {
  RegisterGameResources(world.resources());
  world.RegisterScene(BootScene::kName, &BootScene::Build);
  world.RegisterScene(MainScene::kName, &MainScene::Build);
  world.RegisterScene(LevelScene::kName, &LevelScene::Build);
  world.RegisterScene(StickerGallery::kName, &StickerGallery::Build);
}

}  // namespace vandrel
