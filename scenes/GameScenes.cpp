#include "scenes/GameScenes.h"

#include "platform/core/World.h"
#include "scenes/BootScene.h"
#include "scenes/MainScene.h"
#include "scenes/resources/GameResources.h"

namespace vandrel {

void RegisterGameScenes(World& world) {
  RegisterGameResources(world.resources());
  world.RegisterScene(BootScene::kName, &BootScene::Build);
  world.RegisterScene(MainScene::kName, &MainScene::Build);
}

}  // namespace vandrel
