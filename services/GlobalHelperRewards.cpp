/*
 * Pays for a video shown in the play scene, by the kind noted when the show began; a kind without
 * a case pays nothing.
 */
#include "play/MainController.h"
#include "play/PlayerController.h"
#include "services/GlobalHelper.h"
#include "services/RewardKind.h"

namespace vandrel {

namespace {
constexpr int kVideoCoins = 15;
}  // namespace

// The play scene's rewards; a controller that has gone with its scene is skipped.
void GlobalHelper::PayMainSceneReward(int kind, bool completed) {
  switch (kind) {
    case RewardKind::Continue:
      if (completed) {
        if (PlayerController* player = PlayerController::instance.get()) player->ContinueRound();
      } else if (MainController* main = MainController::instance.get()) {
        // The one case where an unfinished video has an effect: the round is not continued, and
        // the main controller enters state 1 instead.
        main->EnterUiState(1);
      }
      break;
    case RewardKind::Coins:
      if (!completed) break;
      if (MainController* main = MainController::instance.get()) main->AddCoins(kVideoCoins);
      break;
    case RewardKind::Hints:
      if (!completed) break;
      if (PlayerController* player = PlayerController::instance.get()) player->AddHints(PlayerController::hintPackSize);
      break;
    default:
      break;
  }
}

}  // namespace vandrel
