/*
 * Sets up a world drawn by the SDL renderer off screen, with helpers to fill it and read back its
 * pixels. A test adds a camera and images, then calls Frame, which steps the world and reads the
 * whole screen. PixelX and PixelYFromTop turn canvas positions into places in that picture, and
 * Near compares colours there.
 */
#include "SdlRenderFixture.h"

#include <cmath>
#include <cstdlib>

#include "platform/core/Object.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderModule.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace vandrel::test {

SdlRenderFixture::SdlRenderFixture() {
  // Nothing here may need a display or a sound card.
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  // The last argument, 0, leaves a driver that is already set in the environment alone.
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  SdlHostOptions o;
  o.offscreen = true;
  o.audio = false;
  sdl_ = std::make_unique<SdlHost>(world(), o);
}

// The host was built on the world, so it goes before the fixture's members and bases.
SdlRenderFixture::~SdlRenderFixture() { sdl_.reset(); }

SdlRenderer& SdlRenderFixture::renderer() const { return *sdl_->renderer(); }

Camera* SdlRenderFixture::AddCamera(Color background, Vector3 position) {
  Object* o = Object::Create("MainCamera");
  o->transform()->SetPosition(position);
  auto* cam = o->AddComponent<Camera>();
  cam->backgroundColor = background;
  return cam;
}

Object* SdlRenderFixture::CanvasRoot() {
  // Made on first use and shared by all later images.
  if (!canvas_) {
    canvas_ = Object::Create("Canvas");
    canvas_->AddComponent<Canvas>();
  }
  return canvas_;
}

Image* SdlRenderFixture::AddImage(float x, float y, float w, float h, Color color) {
  Object* o = Object::Create("Image", CanvasRoot());
  auto* rt = RectTransform::Require(o);
  // With anchors and pivot at the lower left, x and y place the image's lower left corner.
  rt->SetAnchors({0, 0}, {0, 0});
  rt->SetPivot({0, 0});
  rt->SetSizeDelta({w, h});
  rt->SetAnchoredPosition({x, y});
  auto* img = o->AddComponent<Image>();
  img->color = color;
  return img;
}

PixelImage SdlRenderFixture::Frame() {
  Step();
  auto img = renderer().ReadScreen(PixelRect{0, 0, renderer().width(), renderer().height()});
  // A failed read gives an empty image.
  return img ? *img : PixelImage{};
}

int SdlRenderFixture::PixelX(float canvasX) {
  return static_cast<int>(std::floor(canvasX * 540.0f / Canvas::kReferenceWidth));
}

int SdlRenderFixture::PixelYFromTop(float canvasY) {
  // Canvas y grows upwards and picture rows downwards, so canvas y 0 is row 959.
  return 960 - 1 - static_cast<int>(std::floor(canvasY * 540.0f / Canvas::kReferenceWidth));
}

bool Near(Color a, Color b, int tolerance) {
  // The tolerance is in steps of 1/255 and holds for each channel separately, alpha included.
  float t = static_cast<float>(tolerance) / 255.0f;
  return std::fabs(a.r - b.r) <= t && std::fabs(a.g - b.g) <= t && std::fabs(a.b - b.b) <= t &&
         std::fabs(a.a - b.a) <= t;
}

}  // namespace vandrel::test
