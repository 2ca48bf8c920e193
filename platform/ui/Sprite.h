#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace vandrel {

// A picture the interface and sprite renderers draw. The resources registry serves them by path
// (RegisterAsset<Sprite>); a sprite may carry its RGBA8 pixels (row by row, top row first) or only a
// name and size the backend resolves.
class Sprite {
 public:
  Sprite() = default;
  Sprite(std::string name, int width, int height) : name_(std::move(name)), width_(width), height_(height) {}
  Sprite(std::string name, int width, int height, std::shared_ptr<const std::vector<std::uint8_t>> pixels)
      : name_(std::move(name)), width_(width), height_(height), pixels_(std::move(pixels)) {}

  [[nodiscard]] static std::shared_ptr<Sprite> Make(std::string name, int width, int height);
  // A sprite from pixels; none when the buffer does not hold width x height RGBA8 pixels.
  [[nodiscard]] static std::shared_ptr<Sprite> FromPixels(std::string name, int width, int height,
                                                          std::vector<std::uint8_t> rgba);

  [[nodiscard]] const std::string& name() const noexcept { return name_; }
  [[nodiscard]] int width() const noexcept { return width_; }
  [[nodiscard]] int height() const noexcept { return height_; }
  [[nodiscard]] bool hasPixels() const noexcept { return pixels_ != nullptr; }
  [[nodiscard]] const std::shared_ptr<const std::vector<std::uint8_t>>& pixels() const noexcept { return pixels_; }
  // Pixels per world unit, for sprite renderers in the 3D scene.
  [[nodiscard]] float pixelsPerUnit() const noexcept { return pixelsPerUnit_; }
  void SetPixelsPerUnit(float ppu) noexcept { pixelsPerUnit_ = ppu > 0 ? ppu : 100.0f; }

 private:
  std::string name_;
  int width_ = 0, height_ = 0;
  std::shared_ptr<const std::vector<std::uint8_t>> pixels_;
  float pixelsPerUnit_ = 100.0f;
};

}  // namespace vandrel
