#pragma once

#include <memory>
#include <string>

#include "platform/render/PixelImage.h"

namespace vandrel {

// An off-screen picture a camera can draw into; the backend writes its pixels.
class RenderTexture {
 public:
  RenderTexture(int width, int height, std::string name = "RenderTexture")
      : name(std::move(name)), image_(width, height, Color::clear()) {}

  std::string name;
  [[nodiscard]] int width() const noexcept { return image_.width; }
  [[nodiscard]] int height() const noexcept { return image_.height; }
  [[nodiscard]] PixelImage& image() noexcept { return image_; }
  [[nodiscard]] const PixelImage& image() const noexcept { return image_; }

 private:
  PixelImage image_;
};

}  // namespace vandrel
