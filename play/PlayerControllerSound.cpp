// Sounds and music of a round, and the rewarded-video check of the continue offer.
#include "platform/core/Application.h"
#include "play/PlayerController.h"

namespace vandrel {

// Until the sound manager is part of the build the round plays silently.
void PlayerController::PlayRoundSound(RoundSound /*sound*/, bool /*ignoreLimit*/) {}
void PlayerController::StartRoundMusic() {}
void PlayerController::PauseRoundMusic() {}
void PlayerController::StopRoundMusic() {}
void PlayerController::ResumeRoundMusic() {}

bool PlayerController::RewardedVideoAvailable() { return Application::isEditor(); }

}  // namespace vandrel
