#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Math.h"

namespace vandrel {

// A rectangle of whole pixels; on the screen, x and y count from the bottom left.
struct PixelRect {
  int x = 0, y = 0, width = 0, height = 0;
  friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

// An RGBA image, 8 bits per channel, rows stored from the top (as on a surface or in a PNG file).
struct PixelImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;  // width × height × 4

  PixelImage() = default;
  PixelImage(int w, int h, Color fill = Color::clear());

  [[nodiscard]] bool empty() const noexcept { return width <= 0 || height <= 0; }
  // x from the left, y from the top; outside pixels read as clear and ignore writes.
  [[nodiscard]] Color GetPixel(int x, int y) const noexcept;
  void SetPixel(int x, int y, Color c) noexcept;
  void Fill(Color c) noexcept;
  // The part of this image under `rect`, given in bottom-left coordinates as screens use them,
  // clipped to the image.
  [[nodiscard]] PixelImage CropFromBottom(PixelRect rect) const;
};

}  // namespace vandrel
