// Sounds and music of a round, and the rewarded-video check of the continue offer.
#include "play/PlayerController.h"
#include "services/GlobalHelper.h"
#include "services/MusicMode.h"
#include "services/SoundManager.h"
#include "services/SoundSetting.h"

namespace vandrel {

namespace {

// Music follows the round only while every sound is on and the scene asked for music.
SoundManager* MusicManager() {
  SoundManager* sm = SoundManager::instance.get();
  // A null result covers three cases: no sound manager, a sound setting other than AllOn, or a
  // music mode of zero or less. The callers treat them alike and leave the music untouched.
  if (!sm || sm->soundSetting != SoundSetting::AllOn || sm->musicMode <= 0) return nullptr;
  return sm;
}

}  // namespace

// Effects need only a live manager here: neither the sound setting nor the music mode is tested
// before PlaySound is called.
void PlayerController::PlayRoundSound(RoundSound sound, bool ignoreLimit) {
  SoundManager* sm = SoundManager::instance.get();
  if (!sm) return;
  SoundManager::Sound* which = nullptr;
  switch (sound) {
    case RoundSound::Launch: which = &sm->launchSound; break;
    case RoundSound::Score: which = &sm->scoreSound; break;
    case RoundSound::Eaten: which = &sm->eatenSound; break;
    case RoundSound::BiteSurvived: which = &sm->biteSurvivedSound; break;
    case RoundSound::GrendoKilled: which = &sm->grendoKilledSound; break;
    case RoundSound::Win: which = &sm->winSound; break;
    case RoundSound::Lose: which = &sm->loseSound; break;
  }
  // A value outside the listed cases leaves the pointer null, and nothing plays.
  if (which) sm->PlaySound(*which, ignoreLimit, true, 1.0f);
}

void PlayerController::StartRoundMusic() {
  SoundManager* sm = MusicManager();
  if (!sm) return;
  if (sm->musicMode == MusicMode::SingleTrack) {
    // In SingleTrack mode a track that is already playing carries on into the round; the menu
    // track is started only when nothing plays.
    if (!sm->IsMusicPlaying()) {
      sm->StopMusic();
      sm->PlayMusic(sm->menuMusic, true);
    }
  } else {
    sm->StopMusic();
    sm->PlayMusic(sm->gameMusic, true);
  }
}

void PlayerController::PauseRoundMusic() {
  SoundManager* sm = MusicManager();
  // The music plays on through a pause in SingleTrack mode, since only RoundTrack ties it to the
  // round.
  if (sm && sm->musicMode == MusicMode::RoundTrack) sm->PauseMusic();
}

void PlayerController::StopRoundMusic() {
  SoundManager* sm = MusicManager();
  if (sm && sm->musicMode == MusicMode::RoundTrack) sm->StopMusic();
}

void PlayerController::ResumeRoundMusic() {
  // There is no RoundTrack test here, so ResumeMusic is called in the other positive modes too.
  if (SoundManager* sm = MusicManager()) sm->ResumeMusic();
}

bool PlayerController::RewardedVideoAvailable() { return GlobalHelper::IsRewardedVideoAvailable(); }

}  // namespace vandrel
