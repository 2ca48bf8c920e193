/*
 * Stores and edits 8-bit RGBA pixels in one flat array, where pixel (x, y) starts at byte (y *
 * width + x) * 4. Float colours pass through ToByte on the way in, and CropFromBottom translates
 * bottom-up rectangles to these top-down rows.
 */
#include "platform/render/PixelImage.h"

#include <algorithm>
#include <cstring>

namespace vandrel {

namespace {
// Clamping before scaling makes out-of-range colours saturate instead of wrapping; 0.5 gives
// 127.5, which rounds to 128.
std::uint8_t ToByte(float v) { return static_cast<std::uint8_t>(std::lround(Mathf::Clamp01(v) * 255.0f)); }
}  // namespace

PixelImage::PixelImage(int w, int h, Color fill) : width(std::max(0, w)), height(std::max(0, h)) {
  rgba.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
  Fill(fill);
}

Color PixelImage::GetPixel(int x, int y) const noexcept {
  if (x < 0 || y < 0 || x >= width || y >= height) return Color::clear();
  const std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4];
  return Color::FromBytes(p[0], p[1], p[2], p[3]);
}

void PixelImage::SetPixel(int x, int y, Color c) noexcept {
  if (x < 0 || y < 0 || x >= width || y >= height) return;
  std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4];
  p[0] = ToByte(c.r);
  p[1] = ToByte(c.g);
  p[2] = ToByte(c.b);
  p[3] = ToByte(c.a);
}

void PixelImage::Fill(Color c) noexcept {
  const std::uint8_t px[4] = {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
  for (std::size_t i = 0; i + 3 < rgba.size(); i += 4) std::memcpy(&rgba[i], px, 4);
}

PixelImage PixelImage::CropFromBottom(PixelRect rect) const {
  // Each edge is clamped on its own, so the crop can come out smaller than asked: on a 100-wide
  // image, x = 90 and width = 20 give 90 to 100, ten pixels.
  int x0 = std::clamp(rect.x, 0, width), x1 = std::clamp(rect.x + rect.width, 0, width);
  int y0 = std::clamp(rect.y, 0, height), y1 = std::clamp(rect.y + rect.height, 0, height);
  PixelImage out(x1 - x0, y1 - y0);
  for (int row = 0; row < out.height; ++row) {
    // Row `row` of the output (from its top) is screen row y1 - 1 - row (from the bottom).
    int srcTop = height - 1 - (y1 - 1 - row);
    // With height 100 and a rect of y = 10 and height 20, y1 is 30, so output row 0 reads stored
    // row 99 - 29 = 70.
    const std::uint8_t* src = &rgba[(static_cast<std::size_t>(srcTop) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x0)) * 4];
    std::uint8_t* dst = &out.rgba[static_cast<std::size_t>(row) * static_cast<std::size_t>(out.width) * 4];
    std::memcpy(dst, src, static_cast<std::size_t>(out.width) * 4);
  }
  return out;
}

}  // namespace vandrel
