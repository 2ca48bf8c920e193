/*
 * Sends the MainController, if there is one, to the Menu state on start.
 */
#include "play/MainSceneController.h"

#include "play/MainController.h"

namespace vandrel {

void MainSceneController::OnStart() {
  if (MainController* main = MainController::instance.get()) main->EnterUiState(UiState::Menu);
}

}  // namespace vandrel
