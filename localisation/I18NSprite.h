#pragma once

#include <memory>
#include <vector>

#include "localisation/I18NAssetComponent.h"
#include "localisation/I18NSprites.h"
#include "platform/ui/SpriteRenderer.h"

namespace vandrel {

// Gives the sprite renderer on its object the sprite of the current language, from a list set in the scene.
class I18NSprite : public I18NAssetComponent<I18NSprite, SpriteRenderer, Sprite, I18NSprites> {
 public:
  I18NSprite() = default;
  I18NSprite(const I18NSprite& o) : I18NAssetComponent(o), _defaultSprite(o._defaultSprite), _sprites(o._sprites) {}

  Ref<SpriteRenderer> spriteRenderer;
  std::shared_ptr<Sprite> _defaultSprite;
  std::vector<I18NSprites> _sprites;

  static constexpr auto kElement = &I18NSprite::spriteRenderer;
  static constexpr auto kDefault = &I18NSprite::_defaultSprite;
  static constexpr auto kRecords = &I18NSprite::_sprites;
  static constexpr auto kAsset = &SpriteRenderer::sprite;
  static constexpr auto kRecordAsset = &I18NSprites::image;
};

}  // namespace vandrel
