/*
 * Copies the five codes onto the button's BtnManager, adding one only when there is none, so a
 * second call overwrites the values. A null button is ignored.
 */
#include "scenes/ButtonCodes.h"

#include "menus/BtnManager.h"
#include "platform/core/Object.h"

namespace vandrel {

void ButtonCodes::ApplyTo(Object* button) const {
  if (button == nullptr) return;
  auto* manager = button->GetComponent<BtnManager>();
  if (manager == nullptr) manager = button->AddComponent<BtnManager>();
  manager->panelIndex = panelIndex;
  manager->actionCode = actionCode;
  manager->actionParam = actionParam;
  manager->soundMode = soundMode;
  manager->sceneTarget = sceneTarget;
}

}  // namespace vandrel
