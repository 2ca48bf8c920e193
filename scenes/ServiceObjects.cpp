#include "scenes/ServiceObjects.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/Object.h"
#include "play/ScoreManager.h"
#include "services/MusicMode.h"
#include "services/SoundManager.h"
#include "scenes/ScenePalette.h"
#include "services/GlobalGameHelper.h"
#include "services/GlobalHelper.h"

namespace vandrel {

void ServiceObjects::Build() {
  Object* helper = Object::Create("GlobalHelper");
  helper->AddComponent<GlobalHelper>()->defaultPopupButtonLabel = "O.O";

  Object* gameHelper = Object::Create("GlobalGameHelper");
  gameHelper->AddComponent<GlobalGameHelper>()->themeColors = ScenePalette::ThemeColors();

  // The sources come first: the manager takes them, effects then music, when it wakes.
  Object* sound = Object::Create("SoundManager");
  sound->AddComponent<AudioSource>();
  auto* music = sound->AddComponent<AudioSource>();
  music->loop = true;
  auto* manager = sound->AddComponent<SoundManager>();
  manager->maxSimultaneous = 12;
  // A menu track, and a round track that starts with every round.
  manager->musicMode = MusicMode::RoundTrack;

  Object::Create("ScoreManager")->AddComponent<ScoreManager>();
}

}  // namespace vandrel
