/*
 * Draws frames through an SDL_Renderer bound either to a window or to a surface the object owns.
 * RenderFrame fits the game's screen to the output, runs the cameras in order, lays the canvas on
 * top and leaves the result in the back buffer; on a window, ReadScreen works from then until
 * Present. Sprite textures are built on demand and cached by sprite address, and they belong to
 * the current SDL_Renderer, so anything that replaces or destroys it must call ReleaseTextures
 * first. FitScreen may make a new renderer off screen, or end up with none, so renderer_ is tested
 * again after it.
 */
#include "platform/sdl/SdlRenderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderModule.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/ScreenFit.h"
#include "platform/sdl/SdlFontLibrary.h"
#include "platform/sdl/SdlSpriteQuadCache.h"
#include "platform/sdl/SdlTextMeasurer.h"
#include "platform/ui/Sprite.h"

namespace vandrel {

std::unique_ptr<SdlRenderer> SdlRenderer::ForWindow(SDL_Window* window, bool software) {
  SDL_Renderer* r = nullptr;
  // In step with the display where there is one: no tearing, and the frame loop waits there.
  if (!software)
    r = SDL_CreateRenderer(window, -1,
                           SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE | SDL_RENDERER_PRESENTVSYNC);
  // Reached when software was asked for and also when the accelerated renderer could not be made.
  if (!r) r = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
  if (!r) {
    Log::Error(std::string("renderer: cannot create one for the window: ") + SDL_GetError());
    return nullptr;
  }
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(r, &info) == 0) Log::Info(std::string("renderer: ") + info.name);
  // The constructor is private, so make_unique cannot reach it.
  auto out = std::unique_ptr<SdlRenderer>(new SdlRenderer(window, r, nullptr));
  const Vector2 size = out->OutputSize();
  // Starts with the whole output as the game's screen; RenderFrame fits it again to the world's
  // settings.
  out->FitScreen(static_cast<int>(size.x), static_cast<int>(size.y));
  return out;
}

std::unique_ptr<SdlRenderer> SdlRenderer::Offscreen(int width, int height) {
  width = std::max(1, width);
  height = std::max(1, height);
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
  if (!s) {
    Log::Error(std::string("renderer: cannot create an off-screen surface: ") + SDL_GetError());
    return nullptr;
  }
  SDL_Renderer* r = SDL_CreateSoftwareRenderer(s);
  if (!r) {
    Log::Error(std::string("renderer: cannot create a software renderer: ") + SDL_GetError());
    // The surface has no owner until the SdlRenderer exists, so this path frees it by hand.
    SDL_FreeSurface(s);
    return nullptr;
  }
  auto out = std::unique_ptr<SdlRenderer>(new SdlRenderer(nullptr, r, s));
  // The surface keeps the full size asked for, while width_ and height_ take the fitted screen
  // inside it, which may be smaller.
  out->view_ = ScreenFit::Fit(width, height);
  out->width_ = out->view_.width;
  out->height_ = out->view_.height;
  return out;
}

// Takes ownership of the renderer and the surface, but not of the window.
SdlRenderer::SdlRenderer(SDL_Window* window, SDL_Renderer* renderer, SDL_Surface* surface)
    : window_(window), renderer_(renderer), surface_(surface), fonts_(SdlFontLibrary::Shared()),
      quads_(std::make_unique<SdlSpriteQuadCache>()) {
  measurer_ = std::make_shared<SdlTextMeasurer>(fonts_);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

SdlRenderer::~SdlRenderer() {
  // Order matters: textures belong to the renderer, and the software renderer draws into the
  // surface, so each goes before what it depends on.
  ReleaseTextures();
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (surface_) SDL_FreeSurface(surface_);
}

// Empties the glyph, scaled copy and sprite caches together, because their textures all die with
// the same device. An entry may hold a null texture when its creation failed, hence the test.
void SdlRenderer::ReleaseTextures() {
  fonts_->ReleaseTextures();
  quads_->Clear();
  for (auto& [key, entry] : sprites_)
    if (entry.texture) SDL_DestroyTexture(entry.texture);
  sprites_.clear();
}

Vector2 SdlRenderer::OutputSize() const {
  if (surface_) return {static_cast<float>(surface_->w), static_cast<float>(surface_->h)};
  int w = 0, h = 0;
  if (!renderer_ || SDL_GetRendererOutputSize(renderer_, &w, &h) != 0) return {};
  return {static_cast<float>(w), static_cast<float>(h)};
}

// Sets view_, width_ and height_ together, with the screen centred and never larger than the
// output. On a 1000x800 window a request for 400x900 becomes 400x800 at x = (1000 - 400) / 2 =
// 300, y = 0.
void SdlRenderer::FitScreen(int width, int height) {
  width = std::max(1, width);
  height = std::max(1, height);
  // Off screen the surface is kept while the game's screen is its fit (a landscape --size keeps its
  // bars); a screen of any other size gets a surface of its own size.
  if (surface_ && ScreenFit::Fit(surface_->w, surface_->h) != PixelRect{(surface_->w - width) / 2, 0, width, height}) {
    // The software renderer is bound to its surface: both are made again, and with them every texture.
    ReleaseTextures();
    // The renderer goes before the surface it draws into. If either cannot be made again,
    // renderer_ ends up null.
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(surface_);
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    renderer_ = surface_ ? SDL_CreateSoftwareRenderer(surface_) : nullptr;
    if (renderer_) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  }
  const Vector2 out = OutputSize();
  const int ow = std::max(static_cast<int>(out.x), 1), oh = std::max(static_cast<int>(out.y), 1);
  width = std::min(width, ow);
  height = std::min(height, oh);
  view_ = {(ow - width) / 2, (oh - height) / 2, width, height};
  width_ = width;
  height_ = height;
}

void SdlRenderer::DropTextures() { ReleaseTextures(); }

// The viewport applies to the current target, so the target is set first. It also moves the
// origin, which lets drawing code count from 0 to width_ and height_ without knowing about the
// bars.
void SdlRenderer::BindScreen() {
  SDL_SetRenderTarget(renderer_, nullptr);
  const SDL_Rect v{view_.x, view_.y, view_.width, view_.height};
  SDL_RenderSetViewport(renderer_, &v);
}

void SdlRenderer::RenderFrame(World& world) {
  FitScreen(world.settings().screenWidth, world.settings().screenHeight);
  if (!renderer_) return;
  // Done before any drawing; if atlas pages go, DrawCanvas notices the changed count and forgets
  // the glyph copies made from them.
  fonts_->TrimAtlas();
  SDL_SetRenderTarget(renderer_, nullptr);
  SDL_RenderSetViewport(renderer_, nullptr);
  SDL_RenderSetClipRect(renderer_, nullptr);
  // The bars beside the game's screen (without bars the screen's own clear covers everything).
  const Vector2 out = OutputSize();
  if (view_.width < static_cast<int>(out.x) || view_.height < static_cast<int>(out.y)) {
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
  }
  BindScreen();
  // Makes CanReadScreen() true on a window until Present clears it.
  drawn_ = true;
  quads_->NextFrame();
  // DrawCanvas adds to the call and culled counts, so without this reset they would grow from
  // frame to frame.
  lastTriangles_ = 0;
  lastCalls_ = 0;
  lastCanvasTriangles_ = 0;
  lastCulled_ = 0;

  std::vector<Camera*> cameras = world.GetModule<RenderModule>().Cameras();
  bool cleared = false;
  for (Camera* cam : cameras) {
    // A camera with a target texture draws there and leaves the screen alone, so it does not count
    // as having cleared it.
    if (cam->targetTexture) {
      RenderCamera(world, *cam, cam->targetTexture.get());
      BindScreen();
      continue;
    }
    // Only the first camera on the screen clears; later ones draw over its picture.
    DrawScene(world, *cam, width_, height_, !cleared);
    cleared = true;
  }
  // With no camera on the screen, the canvas would otherwise land on whatever the back buffer last
  // held.
  if (!cleared) {
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
  }
  DrawCanvas(world);
  SDL_RenderFlush(renderer_);

  // Every 120 frames, drops textures whose sprite no longer exists. The cache holds weak pointers,
  // so it does not keep sprites alive itself.
  if (++framesSincePrune_ >= 120) {
    framesSincePrune_ = 0;
    for (auto it = sprites_.begin(); it != sprites_.end();) {
      if (it->second.sprite.expired()) {
        // Copies are looked up by texture, so they are forgotten while the pointer is still valid;
        // a new texture could later get the same address.
        quads_->Forget(it->second.texture);
        if (it->second.texture) SDL_DestroyTexture(it->second.texture);
        it = sprites_.erase(it);
      } else {
        ++it;
      }
    }
  }
}

void SdlRenderer::RenderCamera(World& world, const Camera& camera, RenderTexture* target) {
  if (!renderer_) return;
  // A null target means the game's own screen: the scene is drawn there without the canvas.
  if (!target) {
    FitScreen(world.settings().screenWidth, world.settings().screenHeight);
    BindScreen();
    DrawScene(world, camera, width_, height_, true);
    return;
  }
  int w = target->width(), h = target->height();
  if (w <= 0 || h <= 0) return;
  // The texture lives for this call only. The lasting result is the pixel copy in the target's
  // image.
  SDL_Texture* tex = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, w, h);
  if (!tex) {
    Log::Error(std::string("renderer: cannot create a camera target: ") + SDL_GetError());
    return;
  }
  SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
  SDL_SetRenderTarget(renderer_, tex);
  DrawScene(world, camera, w, h, true);
  SDL_RenderFlush(renderer_);
  // Rows are packed at 4 bytes a pixel, so a 256 pixel wide target uses 1024 bytes a row, and the
  // image must hold w * h * 4 bytes. The read has to come before the render target is switched
  // back.
  SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, target->image().rgba.data(), w * 4);
  if (previous)
    SDL_SetRenderTarget(renderer_, previous);
  else
    BindScreen();
  SDL_DestroyTexture(tex);
}

std::optional<PixelImage> SdlRenderer::ReadScreen(PixelRect rect) {
  if (!renderer_) return std::nullopt;
  if (!CanReadScreen()) {
    Log::Error("renderer: the window's frame was shown already and cannot be read");
    return std::nullopt;
  }
  // The whole screen is read first and cropped afterwards, since the rectangle counts from the
  // bottom while SDL's rows start at the top.
  PixelImage full(width_, height_);
  SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
  BindScreen();
  SDL_RenderFlush(renderer_);
  // The whole viewport: the game's screen without the bars.
  int rc = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, full.rgba.data(), width_ * 4);
  if (previous) SDL_SetRenderTarget(renderer_, previous);
  if (rc != 0) {
    Log::Error(std::string("renderer: cannot read the screen: ") + SDL_GetError());
    return std::nullopt;
  }
  return full.CropFromBottom(rect);
}

bool SdlRenderer::WriteScreenPng(const std::string& path) {
  auto image = ReadScreen(PixelRect{0, 0, width_, height_});
  if (!image || image->empty()) return false;
  // The surface borrows the image's pixels without copying them, so the image must stay alive
  // until the PNG is written. Freeing the surface does not free the pixels.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(image->rgba.data(), image->width, image->height, 32,
                                                      image->width * 4, SDL_PIXELFORMAT_RGBA32);
  if (!s) return false;
  bool ok = IMG_SavePNG(s, path.c_str()) == 0;
  if (!ok) Log::Error("renderer: cannot write " + path + ": " + IMG_GetError());
  SDL_FreeSurface(s);
  return ok;
}

// A second call without a new frame does nothing. After showing, SDL does not promise what the
// back buffer holds, so drawn_ is cleared and reads are refused.
void SdlRenderer::Present() {
  if (!window_ || !drawn_) return;
  SDL_RenderPresent(renderer_);
  drawn_ = false;
}

SDL_Texture* SdlRenderer::TextureFor(const std::shared_ptr<const Sprite>& sprite) {
  if (!sprite || !sprite->hasPixels() || sprite->width() <= 0 || sprite->height() <= 0) return nullptr;
  auto it = sprites_.find(sprite.get());
  if (it != sprites_.end()) {
    // The key is a bare address, which a new sprite can reuse after an old one is gone. The weak
    // pointer tells them apart: if it no longer leads to this sprite, the old texture is thrown
    // away and a new one made. On a match the pixels are not looked at again, so changes made to
    // them later do not show.
    if (it->second.sprite.lock() == sprite) return it->second.texture;
    quads_->Forget(it->second.texture);
    if (it->second.texture) SDL_DestroyTexture(it->second.texture);
    sprites_.erase(it);
  }
  SDL_Texture* tex =
      SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, sprite->width(), sprite->height());
  if (tex) {
    SDL_UpdateTexture(tex, nullptr, sprite->pixels()->data(), sprite->width() * 4);
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    quads_->Adopt(tex);
  }
  // Stored even when creation failed, so a null result is remembered and not tried again on each
  // draw.
  sprites_.emplace(sprite.get(), SpriteTexture{sprite, tex});
  return tex;
}

}  // namespace vandrel
