#pragma once

#include "platform/core/Math.h"
#include "platform/render/PixelImage.h"

namespace vandrel {

// Where the game's portrait screen sits on what it is drawn on (a window, an off-screen surface): all
// of it when it is as narrow as the game's shape or narrower, else a centred column of that shape with
// bars at its sides, as a phone game shows on a landscape screen.
class ScreenFit {
 public:
  // The game's own shape, width to height.
  static constexpr int kAspectWidth = 9;
  static constexpr int kAspectHeight = 16;

  // The game's screen on an output of `width` x `height` pixels; x and y from its top left.
  [[nodiscard]] static PixelRect Fit(int width, int height) noexcept;
  // A point on the output (pixels from its top left) as a point on the game's screen (pixels from the
  // screen's bottom left, as the input reads them); outside the screen it lies off its edges.
  [[nodiscard]] static Vector2 ToScreen(const PixelRect& screen, float x, float y) noexcept;
  [[nodiscard]] static bool Contains(const PixelRect& screen, float x, float y) noexcept;
};

}  // namespace vandrel
