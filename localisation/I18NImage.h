#pragma once

#include <memory>
#include <vector>

#include "localisation/I18NAssetComponent.h"
#include "localisation/I18NSprites.h"
#include "platform/ui/Image.h"

namespace vandrel {

// Gives the UI image on its object the sprite of the current language, from a list set in the scene.
class I18NImage : public I18NAssetComponent<I18NImage, Image, Sprite, I18NSprites> {
 public:
  I18NImage() = default;
  I18NImage(const I18NImage& o) : I18NAssetComponent(o), _defaultImage(o._defaultImage), _images(o._images) {}

  Ref<Image> image;
  std::shared_ptr<Sprite> _defaultImage;
  std::vector<I18NSprites> _images;

  static constexpr auto kElement = &I18NImage::image;
  static constexpr auto kDefault = &I18NImage::_defaultImage;
  static constexpr auto kRecords = &I18NImage::_images;
  static constexpr auto kAsset = &Image::sprite;
  static constexpr auto kRecordAsset = &I18NSprites::image;
};

}  // namespace vandrel
