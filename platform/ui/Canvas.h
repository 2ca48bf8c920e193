#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace vandrel {

class World;

// The root of an interface tree, laid out in reference units: 1024 wide, as high as the screen's
// aspect ratio makes it (height = pixel height / pixel width x 1024). Canvas space has its origin at
// the bottom left, like screen pixels, with y up. Canvases draw by sort order (then in the order they
// are found: the active scene's roots, then the kept-across-loads ones); a canvas inside another
// canvas's tree is part of that tree. The canvas keeps its own transform at the canvas centre, so the
// transform positions of interface objects below it read in canvas units.
class Canvas final : public Component {
 public:
  static constexpr float kReferenceWidth = 1024.0f;

  int sortOrder = 0;

  [[nodiscard]] static float ReferenceHeightFor(int pixelWidth, int pixelHeight) noexcept;
  // For the current world's screen.
  [[nodiscard]] static float ReferenceHeight();
  [[nodiscard]] static Vector2 Size();
  // Canvas units per screen pixel.
  [[nodiscard]] static float UnitsPerPixel();
  // Screen pixels (origin bottom left, as the input gives them) to canvas units, and back.
  [[nodiscard]] static Vector2 ScreenToCanvas(Vector2 screen);
  [[nodiscard]] static Vector2 CanvasToScreen(Vector2 canvas);
  [[nodiscard]] static float ReferenceHeight(const World& world) noexcept;

  // The canvas rectangle in its own local units (origin at its centre).
  [[nodiscard]] static Rect LocalRect();
  // False for a canvas inside another canvas's tree.
  [[nodiscard]] bool isRoot() const;

 protected:
  void OnWake() override;
};

}  // namespace vandrel
