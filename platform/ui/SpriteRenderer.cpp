/*
 * Sizes a sprite's quad around the origin: 200 pixels at 100 per unit span -1 to 1.
 */
#include "platform/ui/SpriteRenderer.h"

namespace vandrel {

Rect SpriteRenderer::localRect() const {
  if (!sprite) return {};
  float w = static_cast<float>(sprite->width()) / sprite->pixelsPerUnit();
  float h = static_cast<float>(sprite->height()) / sprite->pixelsPerUnit();
  return {-w * 0.5f, -h * 0.5f, w, h};
}

}  // namespace vandrel
