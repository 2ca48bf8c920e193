#pragma once

#include <functional>
#include <string>

#include "platform/render/RenderBackend.h"

namespace vandrel {

// A backend that draws nothing: the screen is a blank image of the screen's size filled with the
// main camera's background colour. It has no PNG encoder; a test may hand it a writer for captures,
// otherwise every capture fails and says so.
class NullRenderBackend final : public RenderBackend {
 public:
  using ImageWriter = std::function<bool(const std::string& path, const PixelImage& image)>;

  void RenderFrame(World& world) override;
  void RenderCamera(World& world, const Camera& camera, RenderTexture* target) override;
  [[nodiscard]] std::optional<PixelImage> ReadScreen(PixelRect rect) override;
  [[nodiscard]] bool WriteScreenPng(const std::string& path) override;

  void SetImageWriter(ImageWriter writer) { writer_ = std::move(writer); }
  [[nodiscard]] const PixelImage& screen() const noexcept { return screen_; }
  [[nodiscard]] int framesDrawn() const noexcept { return framesDrawn_; }

 private:
  void Resize(World& world);

  PixelImage screen_;
  ImageWriter writer_;
  int framesDrawn_ = 0;
};

}  // namespace vandrel
