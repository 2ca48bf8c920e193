// The level scene's block of the click dispatcher.
#include "menus/BtnManager.h"
#include "menus/LevelSceneController.h"
#include "platform/core/Preferences.h"
#include "platform/core/World.h"
#include "services/CloudPart.h"
#include "services/GlobalGameHelper.h"
#include "services/GlobalHelper.h"

namespace vandrel {

namespace {

// A list still coasting from a drag: the press that ended the drag is no click on an item.
bool Moving(const LevelSceneController* scene, int list) {
  const ZelkPanelMaker* maker = scene ? scene->List(list) : nullptr;
  return maker != nullptr && maker->inertia > 0;
}

}  // namespace

bool BtnManager::DispatchLevelScene() {
  LevelSceneController* scene = LevelSceneController::instance.get();
  switch (actionCode) {
    case 0:
      soundMode = kBackAfter;
      PlayBack();
      return true;
    case 1:
      if (scene) scene->SwitchToPanel(LevelSceneController::kWorldList);
      break;
    case 10:
      VideoForCoins();
      break;
    case 49:
      return UnlockWorld();
    case 50:
      Preferences::SetInt("World", actionParam);
      Preferences::Save();
      LevelSceneController::world = actionParam;
      if (scene) scene->SwitchToPanel(LevelSceneController::kLevelGrid);
      break;
    case 51:
      Preferences::SetInt("World", actionParam);
      Preferences::Save();
      SceneManager::LoadScene("MainScene");
      break;
    case 60:
      return PlayLevel();
    default:
      break;
  }
  return false;
}

bool BtnManager::UnlockWorld() {
  LevelSceneController* scene = LevelSceneController::instance.get();
  if (Moving(scene, LevelSceneController::kWorldList)) {
    soundMode = 0;
    return true;
  }
  const int price = LevelSceneController::GetWorldUnlockPrice(actionParam);
  if (GlobalHelper::GetCoins() < price) {
    if (scene) scene->ShowPopup(0);
    return false;
  }
  Preferences::SetInt("World", actionParam);
  Preferences::SetInt("WorldMax", actionParam);
  if (scene) {
    scene->AddCoins(-price);
  } else {
    GlobalHelper::AddCoins(-price);
  }
  GlobalGameHelper::PushProgressToCloud(CloudPart::WorldMax);
  ZelkPanelMaker* worlds = scene ? scene->List(LevelSceneController::kWorldList) : nullptr;
  if (worlds == nullptr || !worlds->contentRect) {
    if (scene) scene->RefreshPanel(LevelSceneController::kWorldList);
    return false;
  }
  // The refresh may move the list to the page of the new world; scroll back so the player's view stays.
  const float before = worlds->contentRect->transform()->localPosition().y;
  scene->RefreshPanel(LevelSceneController::kWorldList);
  const float after = worlds->contentRect->transform()->localPosition().y;
  worlds->ScrollBy(before - after);
  return false;
}

bool BtnManager::PlayLevel() {
  LevelSceneController* scene = LevelSceneController::instance.get();
  if (actionParam == 0 || Moving(scene, LevelSceneController::kLevelGrid)) {
    soundMode = 0;
    return true;
  }
  LevelSceneController::level = actionParam;
  // Only the level changes: the grid shows at most 200 as the highest level, and writing that back
  // would take a finished world's 201 away and count its last level twice.
  const LevelRecord stored = GlobalHelper::ReadLevelRecord(LevelSceneController::world);
  GlobalHelper::WriteLevelRecord(LevelSceneController::world, LevelSceneController::level, stored.maxLevel,
                                 stored.attemptsAtMax, true);
  SceneManager::LoadScene("MainScene");
  return false;
}

}  // namespace vandrel
