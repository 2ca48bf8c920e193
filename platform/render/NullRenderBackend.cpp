/*
 * Produces pictures without drawing any geometry, by filling a whole image with a camera's
 * background colour. Both ways of drawing onto the screen go through Resize first, so the stored
 * image follows the world's screen settings, and reads and PNG captures then work from that image.
 */
#include "platform/render/NullRenderBackend.h"

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderModule.h"
#include "platform/render/RenderTexture.h"

namespace vandrel {

void NullRenderBackend::Resize(World& world) {
  int w = world.settings().screenWidth, h = world.settings().screenHeight;
  if (screen_.width != w || screen_.height != h) screen_ = PixelImage(w, h, Color::black());
}

void NullRenderBackend::RenderFrame(World& world) {
  Resize(world);
  Camera* cam = world.GetModule<RenderModule>().MainCamera();
  screen_.Fill(cam ? cam->backgroundColor : Color::black());
  ++framesDrawn_;
}

void NullRenderBackend::RenderCamera(World& world, const Camera& camera, RenderTexture* target) {
  // A target keeps its own size and the screen image stays as it was, so Resize is not needed
  // here.
  if (target) {
    target->image().Fill(camera.backgroundColor);
    return;
  }
  Resize(world);
  screen_.Fill(camera.backgroundColor);
}

std::optional<PixelImage> NullRenderBackend::ReadScreen(PixelRect rect) { return screen_.CropFromBottom(rect); }

bool NullRenderBackend::WriteScreenPng(const std::string& path) {
  if (!writer_) {
    Log::Error("this renderer cannot write PNG files; no capture at " + path);
    return false;
  }
  return writer_(path, screen_);
}

}  // namespace vandrel
