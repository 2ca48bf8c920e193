#include "menus/StickSceneController.h"

#include <string>

#include "localisation/CompositeFormat.h"
#include "platform/core/SingleInstance.h"
#include "services/GlobalHelper.h"

namespace vandrel {

void StickSceneController::OnWake() {
  ClaimInstance(instance, *this);
}

void StickSceneController::OnUpdate() {
  if (!instance) instance = this;
}

void StickSceneController::HidePopup() {
  if (Object* root = popupRoot.get()) root->SetActive(false);
}

void StickSceneController::AddCoins(int delta) {
  GlobalHelper::AddCoins(delta);
  if (Text* label = coinText.get()) label->text = FormatDigits(GlobalHelper::GetCoins(), 4);
}

}  // namespace vandrel
