/*
 * Places a 9:16 area inside an output and maps output points onto it; ToScreen and Contains expect
 * the rectangle that Fit returns.
 */
#include "platform/render/ScreenFit.h"

#include <algorithm>
#include <cstdint>

namespace vandrel {

PixelRect ScreenFit::Fit(int width, int height) noexcept {
  width = std::max(1, width);
  height = std::max(1, height);
  // Wider than the game's shape: the full height, and the width that shape gives it.
  if (static_cast<std::int64_t>(width) * kAspectHeight <= static_cast<std::int64_t>(height) * kAspectWidth)
    return {0, 0, width, height};
  // Adding half the divisor rounds to the nearest pixel: an output of 1920 x 1080 gives (9720 + 8)
  // / 16 = 608, and x becomes (1920 - 608) / 2 = 656.
  const int w = std::max(1, static_cast<int>((static_cast<std::int64_t>(height) * kAspectWidth + kAspectHeight / 2) /
                                             kAspectHeight));
  return {(width - w) / 2, 0, w, height};
}

Vector2 ScreenFit::ToScreen(const PixelRect& screen, float x, float y) noexcept {
  // Flips y as well as shifting: on the screen {656, 0, 608, 1080}, output point (700, 80) becomes
  // (44, 1000).
  return {x - static_cast<float>(screen.x), static_cast<float>(screen.height) - (y - static_cast<float>(screen.y))};
}

bool ScreenFit::Contains(const PixelRect& screen, float x, float y) noexcept {
  return x >= static_cast<float>(screen.x) && y >= static_cast<float>(screen.y) &&
         x < static_cast<float>(screen.x + screen.width) && y < static_cast<float>(screen.y + screen.height);
}

}  // namespace vandrel
