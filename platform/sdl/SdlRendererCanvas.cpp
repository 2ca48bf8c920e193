// The interface part of a frame: the canvas draw list, in order, on top of the scene.
#include <SDL.h>

#include <cmath>

#include "platform/core/World.h"
#include "platform/sdl/SdlFontLibrary.h"
#include "platform/sdl/SdlGeometryBatch.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/SdlSpriteQuadCache.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Font.h"
#include "platform/ui/UiDrawList.h"

namespace vandrel {
namespace {

SDL_Color ToSdl(Color c) {
  // Rounds half away from zero as lround does (adding a half is exact in double), without the call;
  // not a number gives 0 as lround's value does once cut to a byte.
  auto ch = [](float v) {
    const float x = Mathf::Clamp01(v) * 255.0f;
    return x >= 0.0f ? static_cast<Uint8>(static_cast<int>(static_cast<double>(x) + 0.5)) : Uint8{0};
  };
  return SDL_Color{ch(c.r), ch(c.g), ch(c.b), ch(c.a)};
}

// Canvas units (bottom-left origin) to target pixels (top-left origin).
struct CanvasToPixels {
  float scale;
  float height;
  [[nodiscard]] SDL_FPoint operator()(Vector2 p) const { return SDL_FPoint{p.x * scale, height - p.y * scale}; }
};

SDL_Vertex Vert(SDL_FPoint p, SDL_Color c, float u, float v) { return SDL_Vertex{p, c, SDL_FPoint{u, v}}; }

}  // namespace

void SdlRenderer::DrawCanvas(World& world) {
  std::vector<UiDrawItem> items = UiDrawList::BuildCanvas(world, *measurer_);
  float pixelsPerUnit = static_cast<float>(width_) / Canvas::kReferenceWidth;
  CanvasToPixels px{pixelsPerUnit, static_cast<float>(height_)};
  // Elements that do not overlap may share a call whatever lies between them in the list.
  SdlGeometryBatch batch(renderer_, &observer_, SDL_Rect{0, 0, width_, height_}, true);
  batch.UseSpriteCopies(quads_.get());
  // Copies of glyphs live while their atlas pages do.
  auto pagesStay = [&] {
    if (fonts_->pagesGone() == fontPagesGone_) return;
    quads_->ForgetPages();
    fontPagesGone_ = fonts_->pagesGone();
  };
  pagesStay();
  for (const UiDrawItem& item : items) {
    SDL_Rect want{};
    if (item.clipped) {
      SDL_FPoint a = px({item.clip.x, item.clip.y + item.clip.height});
      SDL_FPoint b = px({item.clip.x + item.clip.width, item.clip.y});
      want = SDL_Rect{static_cast<int>(std::floor(a.x)), static_cast<int>(std::floor(a.y)),
                      static_cast<int>(std::ceil(b.x - a.x)), static_cast<int>(std::ceil(b.y - a.y))};
      if (want.w <= 0 || want.h <= 0) continue;
    }
    batch.SetClip(item.clipped ? &want : nullptr);
    switch (item.kind) {
      case UiDrawKind::Image: {
        SDL_Texture* tex = TextureFor(item.sprite);
        SDL_Color col = ToSdl(item.color);
        for (std::size_t i = 0; i + 2 < item.triangles.size(); i += 3) {
          const UiVertex& a = item.triangles[i];
          const UiVertex& b = item.triangles[i + 1];
          const UiVertex& c = item.triangles[i + 2];
          batch.Add(tex, Vert(px(a.position), col, a.uv.x, a.uv.y), Vert(px(b.position), col, b.uv.x, b.uv.y),
                    Vert(px(c.position), col, c.uv.x, c.uv.y));
        }
        break;
      }
      case UiDrawKind::Caret: {
        SDL_Color col = ToSdl(item.color);
        batch.AddQuad(nullptr, Vert(px(item.corners[0]), col, 0, 0), Vert(px(item.corners[1]), col, 0, 0),
                      Vert(px(item.corners[2]), col, 0, 0), Vert(px(item.corners[3]), col, 0, 0));
        break;
      }
      case UiDrawKind::Text:
        DrawUiText(batch, item, pixelsPerUnit);
        break;
    }
    batch.EndItem();
  }
  pagesStay();
  batch.Flush();
  lastCalls_ += batch.calls();
  lastCanvasTriangles_ = batch.triangles();
  lastCulled_ += batch.culled();
}

void SdlRenderer::DrawUiText(SdlGeometryBatch& batch, const UiDrawItem& item, float pixelsPerUnit) {
  if (!fonts_->available()) return;
  CanvasToPixels px{pixelsPerUnit, static_cast<float>(height_)};
  const float textScale = item.toCanvas.uniformScale();
  std::vector<SdlFontLibrary::GlyphQuad> quads;
  for (const LaidRun& run : item.runs) {
    int pixelSize = static_cast<int>(std::lround(run.style.size * textScale * pixelsPerUnit));
    if (pixelSize < 2) continue;
    SDL_Color col = ToSdl(Color{run.style.color.r, run.style.color.g, run.style.color.b,
                                run.style.color.a * item.color.a});
    quads.clear();
    fonts_->PlaceRun(renderer_, run, item.font.get(), pixelSize, quads);
    for (const auto& q : quads) {
      if (q.page) quads_->AdoptPage(q.page);
      const Affine2D& m = item.toCanvas;
      batch.AddQuad(q.page, Vert(px(m.Apply(q.corners[0])), col, q.u0, q.v1),
                    Vert(px(m.Apply(q.corners[1])), col, q.u0, q.v0), Vert(px(m.Apply(q.corners[2])), col, q.u1, q.v0),
                    Vert(px(m.Apply(q.corners[3])), col, q.u1, q.v1));
    }
  }
}

}  // namespace vandrel
