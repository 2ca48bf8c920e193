#pragma once

#include <memory>
#include <string>

#include "platform/core/Math.h"
#include "platform/render/PixelImage.h"
#include "platform/sdl/SdlHost.h"
#include "support/WorldFixture.h"

namespace vandrel {
class Camera;
class Image;
class Object;
class SdlRenderer;
}  // namespace vandrel

namespace vandrel::test {

// A headless world drawn by the SDL renderer into an off-screen surface (540 x 960), no display.
class SdlRenderFixture : public WorldFixture {
 protected:
  SdlRenderFixture();
  ~SdlRenderFixture() override;

  [[nodiscard]] SdlRenderer& renderer() const;
  // A camera named "MainCamera" at `position` looking along +z.
  Camera* AddCamera(Color background, Vector3 position = {0, 0, 0});
  // A root canvas, made on first use.
  Object* CanvasRoot();
  // An image whose rectangle covers canvas units [x, x + w] x [y, y + h] (origin bottom left).
  Image* AddImage(float x, float y, float w, float h, Color color);
  // Draws one frame and reads the whole screen.
  PixelImage Frame();
  // Canvas units to screen pixels (top-left origin), for reading images.
  [[nodiscard]] static int PixelX(float canvasX);
  [[nodiscard]] static int PixelYFromTop(float canvasY);

  std::unique_ptr<SdlHost> sdl_;
  Object* canvas_ = nullptr;
};

// How near two colours are, per channel, in 0..255 steps.
[[nodiscard]] bool Near(Color a, Color b, int tolerance = 6);

}  // namespace vandrel::test
