/*
 * Puts the current language's sprite on a UI image: the first enable records the element and
 * registers a listener, enabling applies the manager's language, and later changes arrive through
 * OnLanguageChanged.
 */
#include "localisation/I18NImage.h"

#include "localisation/I18NAssetChoice.h"
#include "platform/core/Object.h"

namespace vandrel {

void I18NImage::OnEnable() {
  if (!initialized) Initialize();
  if (I18N* manager = I18N::GetInstance()) UpdateTranslation(manager->_gameLang);
}

void I18NImage::OnDestroy() {
  if (initialized) I18N::RemoveLanguageChangedListener(languageListener_);
}

void I18NImage::Initialize() {
  image = GetComponent<Image>();
  // A default set in the scene wins; otherwise the sprite is taken here, before UpdateTranslation
  // can replace it with a localised one.
  if (!_defaultImage) {
    if (Image* element = image.get()) _defaultImage = element->sprite;
  }
  initialized = true;
  Ref<I18NImage> self(this);
  languageListener_ = I18N::AddLanguageChangedListener([self](GameLanguage lang) {
    if (I18NImage* c = self.get()) c->OnLanguageChanged(lang);
  });
}

void I18NImage::UpdateTranslation(GameLanguage lang) {
  const auto chosen = ChooseLocalisedAsset(_images, &I18NSprites::image, lang, _defaultImage);
  if (!chosen) return;
  // Without its element the component has nothing to drive.
  if (Image* element = image.get()) element->sprite = *chosen;
}

void I18NImage::OnLanguageChanged(GameLanguage lang) { UpdateTranslation(lang); }

}  // namespace vandrel
