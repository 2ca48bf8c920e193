#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/World.h"
#include "platform/render/PixelImage.h"
#include "platform/render/RenderBackend.h"

namespace vandrel {

class Camera;
class RenderTexture;

// The world's drawing: its cameras, the installed backend, the active render target and the
// screen captures waiting to be written.
//
// A capture asked for before this frame is drawn is written right after the drawing at
// FrameStage::Render. One asked for later in the frame (after-render callbacks, end-of-frame tasks)
// is written from that same drawn picture before anything of the next frame runs that could look
// for it: at the first fixed step or, at the latest, before the interface events. Either way a task
// that checks on the next frame finds the file, and a check within the asking call does not.
// A backend that cannot read its screen once shown (a window) has its host flush the captures before
// it shows the frame; those asked before a frame is drawn then wait for that frame's picture.
class RenderModule final : public WorldModule {
 public:
  explicit RenderModule(World& world);
  ~RenderModule() override;
  void RunStage(FrameStage stage) override;
  void Shutdown() override;
  // Writes every waiting capture from the screen as drawn now (a window host, just before it shows it).
  void FlushCaptures() { WriteCaptures(false); }

  void SetBackend(std::unique_ptr<RenderBackend> backend) { backend_ = std::move(backend); }
  [[nodiscard]] RenderBackend* backend() const noexcept { return backend_.get(); }

  void RegisterCamera(Camera* camera);
  // Enabled cameras on active objects, in drawing order (depth, then creation).
  [[nodiscard]] std::vector<Camera*> Cameras() const;
  [[nodiscard]] Camera* MainCamera() const;

  // Draws one camera now (into its target texture, else the screen). Without a backend, logged.
  void RenderCamera(Camera& camera);
  // Where ReadPixels reads from: a texture, or the screen when none.
  void SetActiveTexture(std::shared_ptr<RenderTexture> texture) { active_ = std::move(texture); }
  [[nodiscard]] const std::shared_ptr<RenderTexture>& activeTexture() const noexcept { return active_; }
  // Pixels of `rect` (in pixels from the bottom left, truncated to whole pixels) of the active
  // texture or the screen as last drawn; none, with an error logged, when nothing can give them.
  [[nodiscard]] std::optional<PixelImage> ReadPixels(Rect rect);

  // Queues a PNG capture of the screen to a full path. False, with an error logged, without a backend.
  bool CaptureToFile(const std::string& path);
  [[nodiscard]] int pendingCaptures() const noexcept { return static_cast<int>(pending_.size()); }
  // Whether a capture to `path` was written in this run (a picture there from before does not count).
  [[nodiscard]] bool CaptureWritten(const std::string& path) const { return written_.count(path) != 0; }
  // The frame whose drawing the screen holds (0 before the first).
  [[nodiscard]] std::int64_t lastDrawnFrame() const noexcept { return drawnFrame_; }

 private:
  struct Pending {
    std::string path;
    std::int64_t frame;
  };
  void WriteCaptures(bool onlyEarlierFrames);

  World& world_;
  std::unique_ptr<RenderBackend> backend_;
  std::vector<Ref<Camera>> cameras_;
  std::shared_ptr<RenderTexture> active_;
  std::vector<Pending> pending_;
  std::set<std::string> written_;
  std::int64_t drawnFrame_ = 0;
};

}  // namespace vandrel
