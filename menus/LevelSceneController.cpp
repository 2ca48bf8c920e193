#include "menus/LevelSceneController.h"

#include <string>

#include "localisation/CompositeFormat.h"
#include "platform/core/SingleInstance.h"
#include "services/GlobalHelper.h"

namespace vandrel {

void LevelSceneController::OnWake() {
  ClaimInstance(instance, *this);
}

void LevelSceneController::HidePopup() {
  if (Object* root = popupRoot.get()) root->SetActive(false);
}

void LevelSceneController::AddCoins(int delta) {
  GlobalHelper::AddCoins(delta);
  if (Text* label = coinText.get()) label->text = FormatDigits(GlobalHelper::GetCoins(), 4);
}

}  // namespace vandrel
