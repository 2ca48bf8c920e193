#pragma once

#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/UiVertex.h"

namespace vandrel {

enum class ImageType { Simple, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };

// A picture on the canvas, stretched over its rectangle; without a sprite, a plain rectangle of its
// colour. A filled image shows only a part of itself: fillAmount of its width or height from the
// fill origin, or a sector of fillAmount x 360 degrees turning from the fill origin.
class Image final : public Component {
 public:
  // Fill origins: horizontal fills start at the left (0) or right (1), vertical ones at the bottom (0)
  // or top (1), radial ones at the bottom (0), right (1), top (2) or left (3).
  static constexpr int kOriginLeft = 0, kOriginRight = 1;
  static constexpr int kOriginBottom = 0, kOriginTop = 1;
  static constexpr int kRadialBottom = 0, kRadialRight = 1, kRadialTop = 2, kRadialLeft = 3;

  std::shared_ptr<Sprite> sprite;
  Color color = Color::white();
  ImageType type = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  int fillOrigin = 0;
  float fillAmount = 1.0f;
  bool fillClockwise = true;
  bool raycastTarget = true;

  // The visible part of `rect` (local units) as triangles, three vertices each.
  void AppendGeometry(Rect rect, std::vector<UiVertex>& out) const;
};

}  // namespace vandrel
