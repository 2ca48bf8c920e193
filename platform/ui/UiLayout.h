#pragma once

#include <vector>

#include "platform/core/Math.h"
#include "platform/ui/Affine2D.h"

namespace vandrel {

class Button;
class Canvas;
class Image;
class InputField;
class Object;
class RectMask;
class RectTransform;
class Text;
class World;

// One visible interface element after layout.
struct UiNode {
  Object* object = nullptr;
  RectTransform* rectTransform = nullptr;  // none for a plain object in the tree
  Affine2D toCanvas;                       // local units -> canvas units
  Rect localRect;                          // in local units, origin at the pivot
  bool clipped = false;                    // inside a rectangle mask
  Rect clip;                               // canvas units, when clipped
  bool placeable = true;                   // false when scaled to nothing: neither drawn nor hit
  int parent = -1;                         // index of the parent node, -1 for a canvas root
  int canvas = 0;                          // index of the canvas in draw order
  int sortOrder = 0;
  // The element's interface components, looked up once per pass (null when absent).
  Image* image = nullptr;
  Text* text = nullptr;
  Button* button = nullptr;
  InputField* field = nullptr;
  RectMask* mask = nullptr;
};

// The one layout pass that drawing and hit testing share: every active canvas tree, in draw order
// (canvas sort order, then depth first with parents before children and siblings in order; later
// nodes are drawn on top). Inactive objects and their children are left out.
class UiLayout {
 public:
  // Fills `out` (cleared first). Mirrors anchored positions into transforms on the way.
  static void Collect(World& world, std::vector<UiNode>& out);
  // Root canvases of the world's active and kept scenes, in draw order.
  [[nodiscard]] static std::vector<Canvas*> ActiveCanvases(World& world);
  // A canvas taking part from now on (each canvas, when it wakes).
  static void RegisterCanvas(World& world, Canvas* canvas);
  // Placement of one object, walking up to its canvas; false when it is under no canvas.
  [[nodiscard]] static bool Locate(const Object& obj, Affine2D& toCanvas, Rect& localRect);
  // The canvas root's map: its local origin is the canvas centre.
  [[nodiscard]] static Affine2D CanvasRootMap();
};

}  // namespace vandrel
