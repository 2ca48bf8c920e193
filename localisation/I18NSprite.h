#pragma once

#include <memory>
#include <vector>

#include "localisation/GameLanguage.h"
#include "localisation/I18N.h"
#include "localisation/I18NSprites.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/SpriteRenderer.h"

namespace vandrel {

// Gives the sprite renderer on its object the sprite of the current language, from a list set in the scene.
class I18NSprite : public Component {
 public:
  I18NSprite() = default;
  // A copy takes the scene values and initialises on its own first enable.
  I18NSprite(const I18NSprite& o) : Component(o), _defaultSprite(o._defaultSprite), _sprites(o._sprites) {}

  bool initialized = false;
  Ref<SpriteRenderer> spriteRenderer;
  std::shared_ptr<Sprite> _defaultSprite;
  std::vector<I18NSprites> _sprites;

  void Initialize();
  // Assigns the language's sprite; an empty list leaves the element alone.
  void UpdateTranslation(GameLanguage lang);
  void OnLanguageChanged(GameLanguage lang);

 protected:
  void OnEnable() override;
  void OnDestroy() override;

 private:
  I18NListenerId languageListener_ = 0;
};

}  // namespace vandrel
