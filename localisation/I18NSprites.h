#pragma once

#include <memory>

#include "localisation/GameLanguage.h"
#include "platform/ui/Sprite.h"

namespace vandrel {

// One language's sprite for I18NImage and I18NSprite.
struct I18NSprites {
  GameLanguage language = GameLanguage::EN;
  std::shared_ptr<Sprite> image;
};

}  // namespace vandrel
