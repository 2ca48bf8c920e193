/*
 * Builds shared sprites, either from a name and size alone or with a pixel buffer checked against
 * that size.
 */
#include "platform/ui/Sprite.h"

namespace vandrel {

std::shared_ptr<Sprite> Sprite::Make(std::string name, int width, int height) {
  return std::make_shared<Sprite>(std::move(name), width, height);
}

std::shared_ptr<Sprite> Sprite::FromPixels(std::string name, int width, int height, std::vector<std::uint8_t> rgba) {
  // Checked first, as a negative size would wrap in the casts below. A 2 by 3 sprite then needs
  // exactly 24 bytes.
  if (width <= 0 || height <= 0) return nullptr;
  if (rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4u) return nullptr;
  return std::make_shared<Sprite>(std::move(name), width, height,
                                  std::make_shared<const std::vector<std::uint8_t>>(std::move(rgba)));
}

}  // namespace vandrel
