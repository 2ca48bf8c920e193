/*
 * Shows the current language's sprite on a sprite renderer: the first enable finds the renderer
 * and registers for language changes, and both enabling and a language change go through
 * UpdateTranslation.
 */
#include "localisation/I18NSprite.h"

#include "localisation/I18NAssetChoice.h"
#include "platform/core/Object.h"

namespace vandrel {

void I18NSprite::OnEnable() {
  if (!initialized) Initialize();
  if (I18N* manager = I18N::GetInstance()) UpdateTranslation(manager->_gameLang);
}

void I18NSprite::OnDestroy() {
  // The listener id is set only by Initialize, so an object destroyed without ever being enabled
  // has nothing to take back.
  if (initialized) I18N::RemoveLanguageChangedListener(languageListener_);
}

void I18NSprite::Initialize() {
  spriteRenderer = GetComponent<SpriteRenderer>();
  if (!_defaultSprite) {
    if (SpriteRenderer* element = spriteRenderer.get()) _defaultSprite = element->sprite;
  }
  initialized = true;
  Ref<I18NSprite> self(this);
  languageListener_ = I18N::AddLanguageChangedListener([self](GameLanguage lang) {
    if (I18NSprite* c = self.get()) c->OnLanguageChanged(lang);
  });
}

void I18NSprite::UpdateTranslation(GameLanguage lang) {
  const auto chosen = ChooseLocalisedAsset(_sprites, &I18NSprites::image, lang, _defaultSprite);
  // An empty choice leaves the renderer's sprite as it is.
  if (!chosen) return;
  // Without its element the component has nothing to drive.
  if (SpriteRenderer* element = spriteRenderer.get()) element->sprite = *chosen;
}

void I18NSprite::OnLanguageChanged(GameLanguage lang) { UpdateTranslation(lang); }

}  // namespace vandrel
