/*
 * Sets up the store scene and keeps its coin label in step with the balance. AddCoins is static
 * and finds the label through the shared instance, so OnWake has to claim that before OnStart
 * calls it.
 */
#include "menus/StoreSceneCtroller.h"

#include "localisation/CompositeFormat.h"
#include "platform/core/Application.h"
#include "platform/core/SingleInstance.h"
#include "platform/core/Transform.h"
#include "services/GlobalGameHelper.h"
#include "services/GlobalHelper.h"

namespace vandrel {

void StoreSceneCtroller::OnWake() { ClaimInstance(instance, *this); }

void StoreSceneCtroller::OnUpdate() {
  if (!instance) instance = this;
}

void StoreSceneCtroller::OnStart() {
  GlobalGameHelper::SetupScreenMetrics(true);
  AddCoins(0);
  // Apple players and the editor keep the layout as placed in the scene.
  if (GlobalHelper::IsApplePlatform() || Application::isEditor()) return;
  Object* moved = movedButton.get();
  Object* apple = appleOnlyButton.get();
  if (moved && apple) moved->transform()->SetPosition(apple->transform()->position());
  if (apple) apple->SetActive(false);
}

void StoreSceneCtroller::AddCoins(int delta) {
  GlobalHelper::AddCoins(delta);
  // The balance has already changed by here, so without an instance only the label update is left
  // out.
  StoreSceneCtroller* self = instance.get();
  if (Text* label = self ? self->coinText.get() : nullptr) label->text = FormatDigits(GlobalHelper::GetCoins(), 4);
}

}  // namespace vandrel
