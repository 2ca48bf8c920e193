// The character scene's block of the click dispatcher.
#include <string>

#include "menus/BtnManager.h"
#include "menus/StickSceneController.h"
#include "platform/core/Object.h"
#include "platform/core/Preferences.h"
#include "platform/core/World.h"
#include "services/CloudPart.h"
#include "services/GlobalGameHelper.h"
#include "services/GlobalHelper.h"

namespace vandrel {

namespace {

constexpr int kDefaultStickPrice = 100;

}  // namespace

int BtnManager::StickPrice(int param) noexcept { return param < 6 ? kDefaultStickPrice : param; }

bool BtnManager::DispatchStickScene() {
  StickSceneController* scene = StickSceneController::instance.get();
  if (actionCode >= 99) {
    // Item clicks count only while the carousel rests.
    const ZelkPanelMakerX* pager = scene ? scene->panelMaker.get() : nullptr;
    if (!scene || (pager && pager->inertia > 0)) return false;
    PlayClick();
    const int index = scene->GetCurrentStickIndex();
    if (actionCode >= 100) {
      Preferences::SetInt("StickId", index);
      SceneManager::LoadScene("MainScene");
      return false;
    }
    // The random character and the ones already owned are not for sale.
    if (index < 0 || scene->Owns(index)) return false;
    const int price = StickPrice(actionParam);
    if (GlobalHelper::GetCoins() < price) {
      scene->ShowPopup(0);
      return false;
    }
    scene->AddCoins(-price);
    scene->stickUnlocked += std::to_string(index) + ",";
    Preferences::SetString("StickUnlocked", scene->stickUnlocked);
    // Saved at once, like the coins just paid: a crash must not take the coins and leave the character.
    Preferences::Save();
    scene->ShowActionButton(StickSceneController::kSelect, true);
    GlobalGameHelper::PushProgressToCloud(CloudPart::UnlockedSticks);
    return false;
  }
  if (actionCode == 10) VideoForCoins();
  return false;
}

}  // namespace vandrel
