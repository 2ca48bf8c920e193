#pragma once

#include <optional>
#include <string>

#include "platform/render/PixelImage.h"

namespace vandrel {

class Camera;
class RenderTexture;
class World;

// What the engine asks of whatever draws: the SDL backend on a window or an off-screen surface, or
// a stand-in in tests. Installed on a world with RenderModule::SetBackend; called on the main thread.
class RenderBackend {
 public:
  virtual ~RenderBackend() = default;
  // Draws the frame onto the screen surface: the cameras of RenderModule::Cameras() in order, then
  // the interface. Called once per frame at FrameStage::Render.
  virtual void RenderFrame(World& world) = 0;
  // Draws one camera now into `target`, or onto the screen surface when it is null.
  virtual void RenderCamera(World& world, const Camera& camera, RenderTexture* target) = 0;
  // The screen as last drawn: `rect` in pixels from the bottom left, clipped to the screen.
  [[nodiscard]] virtual std::optional<PixelImage> ReadScreen(PixelRect rect) = 0;
  // Writes the screen as last drawn to a PNG file at `path` (a full path); false when it could not.
  [[nodiscard]] virtual bool WriteScreenPng(const std::string& path) = 0;
  // Whether the screen as last drawn can be read now: a window's back buffer is gone once shown.
  [[nodiscard]] virtual bool CanReadScreen() const { return true; }
};

}  // namespace vandrel
