/*
 * Creates the service objects at the root of the current world and fills in their settings. Build
 * makes the helpers, the sound manager and the score keeper, while BuildLanguageManager stands
 * apart because the localisation manager belongs to the scene. Clips are loaded through the
 * world's resources, so a world must be current before Build runs.
 */
#include "scenes/ServiceObjects.h"

#include "localisation/I18N.h"
#include "localisation/I18NFonts.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "play/ScoreManager.h"
#include "scenes/ScenePalette.h"
#include "scenes/resources/GameResources.h"
#include "services/GlobalGameHelper.h"
#include "services/GlobalHelper.h"
#include "services/MusicMode.h"
#include "services/SoundManager.h"

namespace vandrel {

void ServiceObjects::Build() {
  Object* helper = Object::Create("GlobalHelper");
  helper->AddComponent<GlobalHelper>()->defaultPopupButtonLabel = "O.O";

  Object* gameHelper = Object::Create("GlobalGameHelper");
  // ThemeColors returns a new list by value, so changing the helper's colours leaves the palette
  // as it is.
  gameHelper->AddComponent<GlobalGameHelper>()->themeColors = ScenePalette::ThemeColors();

  // The sources come first: the manager takes them, effects then music, when it wakes.
  Object* sound = Object::Create("SoundManager");
  sound->AddComponent<AudioSource>();
  auto* music = sound->AddComponent<AudioSource>();
  // Only the second source loops, as it is the one the manager takes for music. Swapping the two
  // AddComponent calls would give the looping source to the effects.
  music->loop = true;
  auto* manager = sound->AddComponent<SoundManager>();
  manager->maxSimultaneous = 12;
  ResourceRegistry& res = World::Current().resources();
  // The lambda holds the registry by reference and is used only within this function, while that
  // reference is valid.
  const auto clip = [&res](const char* path) { return SoundManager::Sound{res.LoadAsset<AudioClip>(path), 0}; };
  manager->clickSound = clip(GameResources::kClickSound);
  manager->backSound = clip(GameResources::kBackSound);
  manager->launchSound = clip(GameResources::kLaunchSound);
  manager->scoreSound = clip(GameResources::kScoreSound);
  manager->eatenSound = clip(GameResources::kEatenSound);
  manager->biteSurvivedSound = clip(GameResources::kBiteSurvivedSound);
  manager->grendoKilledSound = clip(GameResources::kGrendoKilledSound);
  manager->loseSound = clip(GameResources::kLoseSound);
  manager->winSound = clip(GameResources::kWinSound);
  manager->menuMusic = clip(GameResources::kMenuMusic);
  manager->gameMusic = clip(GameResources::kGameMusic);
  // A menu track, and a round track that starts with every round.
  manager->musicMode = MusicMode::RoundTrack;

  Object::Create("ScoreManager")->AddComponent<ScoreManager>();
}

void ServiceObjects::BuildLanguageManager() {
  Object* i18n = Object::Create("I18N");
  auto* texts = i18n->AddComponent<I18N>();
  // The font sets are assigned together with the flag that turns custom fonts on, so a change to
  // one should consider the other.
  texts->_useCustomFonts = true;
  texts->_langFonts = I18NFonts::GameFontSets();
}

}  // namespace vandrel
