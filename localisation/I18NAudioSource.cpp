/*
 * Keeps an audio source's clip in step with the current language. The first enable caches the
 * source and adds one language listener; later enables only reapply the current language.
 * Destruction removes that listener.
 */
#include "localisation/I18NAudioSource.h"

#include "localisation/I18NAssetChoice.h"
#include "platform/core/Object.h"

namespace vandrel {

void I18NAudioSource::OnEnable() {
  if (!initialized) Initialize();
  if (I18N* manager = I18N::GetInstance()) UpdateTranslation(manager->_gameLang);
}

void I18NAudioSource::OnDestroy() {
  if (initialized) I18N::RemoveLanguageChangedListener(languageListener_);
}

void I18NAudioSource::Initialize() {
  audioSource = GetComponent<AudioSource>();
  // Must be read before the first UpdateTranslation overwrites the source's clip, or a translated
  // clip would become the default.
  if (!_defaultClip) {
    if (AudioSource* element = audioSource.get()) _defaultClip = element->clip;
  }
  initialized = true;
  Ref<I18NAudioSource> self(this);
  languageListener_ = I18N::AddLanguageChangedListener([self](GameLanguage lang) {
    if (I18NAudioSource* c = self.get()) c->OnLanguageChanged(lang);
  });
}

void I18NAudioSource::UpdateTranslation(GameLanguage lang) {
  const auto chosen = ChooseLocalisedAsset(_clips, &I18NSounds::clip, lang, _defaultClip);
  // Empty only when `_clips` is empty; a null clip in a matching entry is still assigned.
  if (!chosen) return;
  // Without its element the component has nothing to drive.
  if (AudioSource* element = audioSource.get()) element->clip = *chosen;
}

void I18NAudioSource::OnLanguageChanged(GameLanguage lang) { UpdateTranslation(lang); }

}  // namespace vandrel
