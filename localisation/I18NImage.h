#pragma once

#include <memory>
#include <vector>

#include "localisation/GameLanguage.h"
#include "localisation/I18N.h"
#include "localisation/I18NSprites.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Image.h"

namespace vandrel {

// Gives the UI image on its object the sprite of the current language, from a list set in the scene.
class I18NImage : public Component {
 public:
  I18NImage() = default;
  // A copy takes the scene values and initialises on its own first enable.
  I18NImage(const I18NImage& o) : Component(o), _defaultImage(o._defaultImage), _images(o._images) {}

  bool initialized = false;
  Ref<Image> image;
  std::shared_ptr<Sprite> _defaultImage;
  std::vector<I18NSprites> _images;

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
