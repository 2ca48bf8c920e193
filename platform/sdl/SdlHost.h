#pragma once

#include <memory>
#include <string>

#include "platform/core/Math.h"
#include "platform/render/PixelImage.h"

struct SDL_Window;
union SDL_Event;

namespace vandrel {

class SdlAudioDevice;
class SdlRenderer;
class World;

struct SdlHostOptions {
  bool offscreen = false;       // no window: draw into a surface with the software renderer
  bool softwareRenderer = false;
  bool audio = true;
  std::string title = "Vandrel";
};

// Runs a world in an SDL window (or off screen): installs the renderer and the text metrics, opens
// the audio output, and turns SDL's mouse, touch, key and text events into the world's input.
// The world must outlive the host.
class SdlHost {
 public:
  SdlHost(World& world, SdlHostOptions options);
  ~SdlHost();
  SdlHost(const SdlHost&) = delete;
  SdlHost& operator=(const SdlHost&) = delete;

  // False when neither a window nor an off-screen surface could be made.
  [[nodiscard]] bool ok() const noexcept { return renderer_ != nullptr; }
  [[nodiscard]] bool offscreen() const noexcept { return window_ == nullptr; }
  // Feeds pending events into the world's input; false once the window was closed.
  bool PumpEvents();
  // One frame: the world steps by `deltaSeconds`, then the frame is shown.
  void RunFrame(double deltaSeconds);
  [[nodiscard]] SdlRenderer* renderer() const noexcept { return renderer_; }
  [[nodiscard]] bool audioOpen() const;
  [[nodiscard]] SDL_Window* window() const noexcept { return window_; }
  // Frames an asynchronous scene load is given in a window played at real pace. Scenes are built in
  // one go when they activate, so those frames are only waiting; scripted and counted runs keep the
  // world's own number so they play the same every time.
  static constexpr int kWindowLoadFrames = 2;
  // Whether SDL's video `driver` shows windows to somebody: the invisible "offscreen" and "dummy"
  // drivers count only when `asked` (SDL_VIDEODRIVER) names them.
  [[nodiscard]] static bool IsDisplayDriver(const char* driver, const char* asked);

 private:
  void HandleEvent(const SDL_Event& e);
  // Window points as the game's screen reads them (pixels from its bottom left), and whether a point
  // lies on that screen rather than on the bars beside it.
  [[nodiscard]] Vector2 WindowToScreen(float x, float y) const;
  [[nodiscard]] bool OnScreen(float x, float y) const;
  [[nodiscard]] Vector2 WindowToOutput(float x, float y) const;
  [[nodiscard]] PixelRect ScreenOnOutput() const;
  void UpdateScreenSize();
  void UpdateTextInput();

  World& world_;
  SdlHostOptions options_;
  SDL_Window* window_ = nullptr;
  SdlRenderer* renderer_ = nullptr;  // owned by the world's render module
  std::unique_ptr<SdlAudioDevice> audio_;
  bool quit_ = false;
  bool textInput_ = false;
  Vector2 lastPointer_{};
  Vector2 drag_{};
  long long touchFinger_ = -1;
  unsigned initFlags_ = 0;
};

}  // namespace vandrel
