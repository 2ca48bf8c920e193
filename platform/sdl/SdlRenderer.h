#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/RenderBackend.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Vertex;
struct SDL_Window;

namespace vandrel {

class Camera;
class Font;
class SdlFontLibrary;
class SdlGeometryBatch;
class SdlSpriteQuadCache;
class Sprite;
class TextMeasurer;
struct LaidRun;
struct UiDrawItem;

// Draws a world with SDL's renderer: each camera's meshes projected on the CPU, flat-shaded by one
// directional light and sorted back to front, then the canvas on top. The game's screen is the
// world's screen size, centred on the output (bars at its sides when the output is wider). On a window
// it draws straight into the back buffer, which can be read until it is shown; off screen it draws with
// the software renderer into a surface and needs no display.
class SdlRenderer final : public RenderBackend {
 public:
  // The window's renderer: hardware where present (unless `software`), else software.
  [[nodiscard]] static std::unique_ptr<SdlRenderer> ForWindow(SDL_Window* window, bool software = false);
  [[nodiscard]] static std::unique_ptr<SdlRenderer> Offscreen(int width, int height);
  ~SdlRenderer() override;
  SdlRenderer(const SdlRenderer&) = delete;
  SdlRenderer& operator=(const SdlRenderer&) = delete;

  void RenderFrame(World& world) override;
  void RenderCamera(World& world, const Camera& camera, RenderTexture* target) override;
  [[nodiscard]] std::optional<PixelImage> ReadScreen(PixelRect rect) override;
  [[nodiscard]] bool WriteScreenPng(const std::string& path) override;
  [[nodiscard]] bool CanReadScreen() const override { return !window_ || drawn_; }

  // Shows the last drawn frame in the window (nothing off screen).
  void Present();
  // The size of what it draws on (the window's pixels, or the surface).
  [[nodiscard]] Vector2 OutputSize() const;
  // Where the game's screen sat on the output in the last frame (pixels from the output's top left).
  [[nodiscard]] PixelRect screenRect() const noexcept { return view_; }
  // Forgets every texture (sprites, glyphs) after the device lost them; they are made
  // again as the next frame needs them.
  void DropTextures();
  [[nodiscard]] bool offscreen() const noexcept { return window_ == nullptr; }
  [[nodiscard]] int width() const noexcept { return width_; }
  [[nodiscard]] int height() const noexcept { return height_; }
  [[nodiscard]] SDL_Renderer* sdlRenderer() const noexcept { return renderer_; }
  [[nodiscard]] const std::shared_ptr<SdlFontLibrary>& fonts() const noexcept { return fonts_; }
  // The metrics the interface must lay out with to match the drawing.
  [[nodiscard]] const std::shared_ptr<const TextMeasurer>& measurer() const noexcept { return measurer_; }
  // What the last frame cost: triangles of the scene and geometry calls in all.
  [[nodiscard]] int lastTriangleCount() const noexcept { return lastTriangles_; }
  [[nodiscard]] int lastGeometryCalls() const noexcept { return lastCalls_; }
  // Triangles the interface sent in the last frame, and triangles of both left out as unseen.
  [[nodiscard]] int lastCanvasTriangleCount() const noexcept { return lastCanvasTriangles_; }
  [[nodiscard]] int lastCulledTriangles() const noexcept { return lastCulled_; }
  // The light the scene is shaded by (the direction light travels, world space).
  void SetLightDirection(Vector3 direction) { lightDirection_ = direction.normalized(); }

  // Sees each geometry call the frame makes (texture, vertices in pixels, vertex count), so a
  // benchmark can replay the same drawing with bare SDL calls.
  using DrawObserver = std::function<void(SDL_Texture*, const SDL_Vertex*, int)>;
  void SetDrawObserver(DrawObserver observer) { observer_ = std::move(observer); }

  // Scaled sprites kept at their size on the screen (software renderer).
  [[nodiscard]] const SdlSpriteQuadCache& spriteCopies() const noexcept { return *quads_; }

  // The texture of a sprite's pixels, made on first use (null for a sprite without pixels).
  [[nodiscard]] SDL_Texture* TextureFor(const std::shared_ptr<const Sprite>& sprite);

 private:
  SdlRenderer(SDL_Window* window, SDL_Renderer* renderer, SDL_Surface* surface);
  void FitScreen(int width, int height);
  void ReleaseTextures();
  void DrawScene(World& world, const Camera& camera, int width, int height, bool clear);
  void DrawCanvas(World& world);
  void DrawUiText(SdlGeometryBatch& batch, const UiDrawItem& item, float pixelsPerUnit);
  void BindScreen();

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Surface* surface_ = nullptr;   // off screen: what the software renderer draws on
  int width_ = 0, height_ = 0;       // the game's screen
  PixelRect view_{};                 // the game's screen on the output
  bool drawn_ = false;               // on a window: a frame is drawn and not yet shown
  std::shared_ptr<SdlFontLibrary> fonts_;
  std::shared_ptr<const TextMeasurer> measurer_;
  Vector3 lightDirection_{0.35f, -0.8f, 0.5f};
  DrawObserver observer_;

  struct SpriteTexture {
    std::weak_ptr<const Sprite> sprite;
    SDL_Texture* texture = nullptr;
  };
  std::unordered_map<const Sprite*, SpriteTexture> sprites_;
  std::unique_ptr<SdlSpriteQuadCache> quads_;
  std::uint64_t fontPagesGone_ = 0;  // the atlas's count when its pages were last adopted
  std::int64_t framesSincePrune_ = 0;
  int lastTriangles_ = 0;
  int lastCalls_ = 0;
  int lastCanvasTriangles_ = 0;
  int lastCulled_ = 0;
};

}  // namespace vandrel
