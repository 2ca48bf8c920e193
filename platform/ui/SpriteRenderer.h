#pragma once

#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/ui/Sprite.h"

namespace vandrel {

// A sprite standing in the 3D scene, centred on the object's origin in its local x/y plane, sized by
// the sprite's pixels per unit.
class SpriteRenderer final : public Component {
 public:
  std::shared_ptr<Sprite> sprite;
  Color color = Color::white();
  bool flipX = false;
  bool flipY = false;

  // The quad in local units; empty without a sprite.
  [[nodiscard]] Rect localRect() const;
};

}  // namespace vandrel
