#pragma once

#include <array>
#include <memory>
#include <vector>

#include "platform/core/Math.h"
#include "platform/ui/Affine2D.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/UiVertex.h"

namespace vandrel {

class Font;
class Object;
class Sprite;
class TextMeasurer;
class World;

enum class UiDrawKind {
  Image,  // triangles of a sprite (or of the plain colour without one)
  Text,   // laid-out runs of a label
  Caret   // the focused input field's caret: a thin rectangle in `corners`
};

// One thing to draw on the canvas, in draw order (later items on top). Positions are canvas units,
// origin at the bottom left, y up (Canvas::CanvasToScreen gives pixels; flip y for a top-left origin).
struct UiDrawItem {
  UiDrawKind kind = UiDrawKind::Image;
  const Object* object = nullptr;  // the element, for identification only
  int sortOrder = 0;               // its canvas's sort order
  Affine2D toCanvas;               // element local units -> canvas units
  Rect localRect;                  // the element's rectangle in local units
  // The rectangle's corners in canvas units: bottom left, top left, top right, bottom right.
  std::array<Vector2, 4> corners{};
  bool clipped = false;  // draw only inside `clip` (canvas units, axis aligned)
  Rect clip;
  Color color;  // image tint or label base colour, alpha included
  // Image: the visible part (fill applied) as triangles in canvas units, uv over the sprite.
  std::shared_ptr<const Sprite> sprite;  // none: fill the triangles with `color`
  std::vector<UiVertex> triangles;
  // Text: runs with their own size, colour and weight; topLeft and width in local units, so map
  // them with toCanvas (text scale = toCanvas.uniformScale()).
  std::shared_ptr<const Font> font;
  std::vector<LaidRun> runs;
};

// A text mesh or sprite renderer of the 3D scene, for the 3D renderer to project.
struct WorldDrawItem {
  enum class Kind { Sprite, Text } kind = Kind::Sprite;
  const Object* object = nullptr;
  Matrix4x4 localToWorld;
  Color color;
  // Sprite: the quad in local units (x/y plane, y up) and the sprite with its flips.
  std::shared_ptr<const Sprite> sprite;
  Rect localRect;
  bool flipX = false, flipY = false;
  // Text: runs in local units (sizes too).
  std::shared_ptr<const Font> font;
  std::vector<LaidRun> runs;
};

// Walks the interface and produces what the backends draw. Uses the same layout as hit testing.
class UiDrawList {
 public:
  // Every active canvas, in draw order. Disabled images and labels and elements scaled to nothing
  // are left out.
  [[nodiscard]] static std::vector<UiDrawItem> BuildCanvas(World& world, const TextMeasurer& measurer);
  // With the event system's measurer.
  [[nodiscard]] static std::vector<UiDrawItem> BuildCanvas(World& world);
  // Every active, enabled text mesh and sprite renderer of the loaded scenes, in hierarchy order.
  [[nodiscard]] static std::vector<WorldDrawItem> BuildWorld(World& world, const TextMeasurer& measurer);
};

}  // namespace vandrel
