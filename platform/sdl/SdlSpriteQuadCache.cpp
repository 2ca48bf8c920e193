#include "platform/sdl/SdlSpriteQuadCache.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace vandrel {
namespace {

// Copies hold at most this many pixels in all (16 MB), none bigger than a side of kMaxSide.
constexpr std::int64_t kMaxPixels = 4 << 20;
constexpr int kMaxSide = 2048;
// A copy not drawn for this many frames goes.
constexpr std::int64_t kIdleFrames = 240;
// Rows looked at together when the copy is cut into what it draws and what the triangles draw, and
// the widest run of plain pixels left to the triangles to save a cut.
constexpr int kBand = 4;
constexpr int kGap = 8;

bool SameColor(const SDL_Color& a, const SDL_Color& b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

using Spans = std::vector<std::pair<int, int>>;  // [begin, end) columns

}  // namespace

bool& SdlSpriteQuadCache::enabled() noexcept {
  static bool on = true;
  return on;
}

bool SdlSpriteQuadCache::IsUprightQuad(const SDL_Vertex* v) noexcept {
  const SDL_Vertex &a = v[0], &b = v[1], &c = v[2], &d = v[5];
  if (!(v[3].position.x == a.position.x && v[3].position.y == a.position.y && v[4].position.x == c.position.x &&
        v[4].position.y == c.position.y))
    return false;
  for (int i = 1; i < 6; ++i)
    if (!SameColor(v[i].color, a.color)) return false;
  // Upright, top left to bottom right, and well inside the range of an int.
  if (!(a.position.x == b.position.x && b.position.y == c.position.y && c.position.x == d.position.x &&
        d.position.y == a.position.y && b.position.x < c.position.x && b.position.y < a.position.y))
    return false;
  return std::fabs(b.position.x) < 1e6f && std::fabs(b.position.y) < 1e6f && std::fabs(c.position.x) < 1e6f &&
         std::fabs(a.position.y) < 1e6f;
}

bool SdlSpriteQuadCache::Matches(const SDL_Vertex* v) noexcept {
  const float u0 = v[1].tex_coord.x, v0 = v[1].tex_coord.y, u1 = v[2].tex_coord.x, v1 = v[0].tex_coord.y;
  auto uv = [](const SDL_Vertex& p, float u, float w) { return p.tex_coord.x == u && p.tex_coord.y == w; };
  return IsUprightQuad(v) && 0 <= u0 && u0 < u1 && u1 <= 1 && 0 <= v0 && v0 < v1 && v1 <= 1 && uv(v[0], u0, v1) &&
         uv(v[2], u1, v0) && uv(v[3], u0, v1) && uv(v[4], u1, v0) && uv(v[5], u1, v1);
}

SDL_Rect SdlSpriteQuadCache::PixelsOf(const SDL_Vertex* v) noexcept {
  // The renderer places triangles at their corners cut to whole pixels toward zero.
  const int x0 = static_cast<int>(v[1].position.x), y0 = static_cast<int>(v[1].position.y);
  return SDL_Rect{x0, y0, static_cast<int>(v[2].position.x) - x0, static_cast<int>(v[0].position.y) - y0};
}

void SdlSpriteQuadCache::Drop(Entry& e) {
  if (e.copy) SDL_DestroyTexture(e.copy);
  if (e.plain) SDL_DestroyTexture(e.plain);
  e.copy = nullptr;
  e.plain = nullptr;
}

template <class Gone>
void SdlSpriteQuadCache::ForgetIf(Gone gone) {
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (gone(it->first.texture)) {
      pixels_ -= 2 * static_cast<std::int64_t>(it->first.w + 2) * (it->first.h + 2);
      Drop(it->second);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
  for (auto it = seen_.begin(); it != seen_.end();) it = gone(it->first.texture) ? seen_.erase(it) : std::next(it);
}

void SdlSpriteQuadCache::Forget(SDL_Texture* texture) {
  sprites_.erase(texture);
  pages_.erase(texture);
  ForgetIf([&](SDL_Texture* t) { return t == texture; });
}

void SdlSpriteQuadCache::ForgetPages() {
  if (pages_.empty()) return;
  ForgetIf([&](SDL_Texture* t) { return pages_.count(t) != 0; });
  pages_.clear();
}

void SdlSpriteQuadCache::Clear() {
  for (auto& [key, e] : entries_) Drop(e);
  entries_.clear();
  seen_.clear();
  sprites_.clear();
  pages_.clear();
  pixels_ = 0;
  broken_ = false;
}

void SdlSpriteQuadCache::NextFrame() {
  ++frame_;
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (frame_ - it->second.lastUse > kIdleFrames) {
      pixels_ -= 2 * static_cast<std::int64_t>(it->first.w + 2) * (it->first.h + 2);
      Drop(it->second);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
  for (auto it = seen_.begin(); it != seen_.end();) it = frame_ - it->second > 1 ? seen_.erase(it) : std::next(it);
}

bool SdlSpriteQuadCache::Draw(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Vertex* v, const SDL_Rect* clip) {
  if (!enabled() || broken_ || !Adopted(texture) || SDL_GetRenderTarget(renderer) != nullptr) return false;
  const SDL_Rect px = PixelsOf(v);
  const int x0 = px.x, y0 = px.y, w = px.w, h = px.h;
  if (w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide) return false;
  const SDL_Color& c = v[0].color;
  const Key key{texture, w, h,
                static_cast<std::uint32_t>(c.r) | static_cast<std::uint32_t>(c.g) << 8 |
                    static_cast<std::uint32_t>(c.b) << 16 | static_cast<std::uint32_t>(c.a) << 24,
                v[1].tex_coord.x, v[1].tex_coord.y, v[2].tex_coord.x, v[0].tex_coord.y};
  auto it = entries_.find(key);
  if (it == entries_.end()) {
    // Made on the second frame it is drawn in: a quad that changes size every frame is never copied.
    auto seen = seen_.find(key);
    if (seen == seen_.end() || seen->second == frame_) {
      seen_[key] = frame_;
      return false;
    }
    const std::int64_t n = 2 * static_cast<std::int64_t>(w + 2) * (h + 2);
    if (pixels_ + n > kMaxPixels) return false;
    Entry e;
    if (!Build(renderer, texture, v, x0, y0, e)) {
      // A renderer that cannot draw into a texture never will: no more tries.
      Drop(e);
      broken_ = true;
      return false;
    }
    pixels_ += n;
    seen_.erase(key);
    it = entries_.emplace(key, std::move(e)).first;
  }
  Entry& e = it->second;
  e.lastUse = frame_;
  // The copy's pixel (0, 0) lies one up and left of the quad's corner.
  const int ox = x0 - 1, oy = y0 - 1;
  for (const SDL_Rect& r : e.copied) {
    const SDL_Rect to{r.x + ox, r.y + oy, r.w, r.h};
    SDL_RenderCopy(renderer, e.copy, &r, &to);
  }
  if (e.plain) {
    // Tinted as the triangles tint, blended as they blend.
    for (const SDL_Rect& r : e.exact) {
      const SDL_Rect to{r.x + ox, r.y + oy, r.w, r.h};
      SDL_RenderCopy(renderer, e.plain, &r, &to);
    }
  } else if (!e.exact.empty()) {
    for (const SDL_Rect& r : e.exact) {
      SDL_Rect to{r.x + ox, r.y + oy, r.w, r.h};
      if (clip && !SDL_IntersectRect(&to, clip, &to)) continue;
      SDL_RenderSetClipRect(renderer, &to);
      SDL_RenderGeometry(renderer, texture, v, 6, nullptr, 0);
    }
    SDL_RenderSetClipRect(renderer, clip);
  }
  ++draws_;
  return true;
}

bool SdlSpriteQuadCache::Build(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Vertex* v, int x0, int y0,
                               Entry& out) {
  int tw = 0, th = 0;
  if (SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th) != 0) return false;
  const int w = static_cast<int>(v[2].position.x) - x0 + 2, h = static_cast<int>(v[0].position.y) - y0 + 2;
  // The same triangles, their corners moved by whole pixels, drawn over clear pixels without a blend:
  // the copy holds each pixel's tinted colour and cover as the screen's blend would take them.
  SDL_Vertex moved[6];
  for (int i = 0; i < 6; ++i) {
    moved[i] = v[i];
    moved[i].position.x = static_cast<float>(static_cast<int>(v[i].position.x) - x0 + 1);
    moved[i].position.y = static_cast<float>(static_cast<int>(v[i].position.y) - y0 + 1);
  }
  SDL_BlendMode drawMode = SDL_BLENDMODE_BLEND, texMode = SDL_BLENDMODE_BLEND;
  Uint8 r = 0, g = 0, b = 0, a = 0;
  SDL_GetRenderDrawBlendMode(renderer, &drawMode);
  SDL_GetRenderDrawColor(renderer, &r, &g, &b, &a);
  SDL_GetTextureBlendMode(texture, &texMode);
  std::vector<std::uint8_t> px(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
  auto render = [&](SDL_Texture* to, bool read) {
    if (!to || SDL_SetRenderTarget(renderer, to) != 0) return false;
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
    SDL_RenderClear(renderer);
    SDL_RenderGeometry(renderer, texture, moved, 6, nullptr, 0);
    return !read || SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, px.data(), w * 4) == 0;
  };
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
  out.copy = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, w, h);
  bool ok = render(out.copy, true);
  const SDL_Color tint = v[0].color;
  if (ok && (tint.r & tint.g & tint.b & tint.a) != 255) {
    // Tinted: the see-through pixels are copied untinted and tinted on the way, as the triangles do.
    for (SDL_Vertex& m : moved) m.color = SDL_Color{255, 255, 255, 255};
    out.plain = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, w, h);
    ok = render(out.plain, false);
    if (ok) {
      SDL_SetTextureBlendMode(out.plain, SDL_BLENDMODE_BLEND);
      SDL_SetTextureColorMod(out.plain, tint.r, tint.g, tint.b);
      SDL_SetTextureAlphaMod(out.plain, tint.a);
    }
  }
  SDL_SetTextureBlendMode(texture, texMode);
  SDL_SetRenderTarget(renderer, nullptr);
  SDL_SetRenderDrawBlendMode(renderer, drawMode);
  SDL_SetRenderDrawColor(renderer, r, g, b, a);
  if (!ok) return false;
  SDL_SetTextureBlendMode(out.copy, SDL_BLENDMODE_BLEND);

  // Bands of rows; in each, the columns holding a see-through pixel (neither opaque nor clear) go to
  // the triangles, in runs that take in short plain gaps; bands cut alike are joined.
  struct Band {
    int y, h;
    Spans exact;
  };
  std::vector<Band> bands;
  std::vector<char> partial(static_cast<std::size_t>(w));
  for (int y = 0; y < h; y += kBand) {
    const int bh = std::min(kBand, h - y);
    std::fill(partial.begin(), partial.end(), 0);
    for (int yy = y; yy < y + bh; ++yy)
      for (int x = 0; x < w; ++x) {
        const std::uint8_t alpha = px[(static_cast<std::size_t>(yy) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)) * 4 + 3];
        if (alpha != 0 && alpha != 255) partial[static_cast<std::size_t>(x)] = 1;
      }
    Spans spans;
    for (int x = 0; x < w; ++x) {
      if (!partial[static_cast<std::size_t>(x)]) continue;
      if (!spans.empty() && x - spans.back().second < kGap)
        spans.back().second = x + 1;
      else
        spans.emplace_back(x, x + 1);
    }
    if (!bands.empty() && bands.back().exact == spans)
      bands.back().h += bh;
    else
      bands.push_back(Band{y, bh, std::move(spans)});
  }
  for (const Band& band : bands) {
    int x = 0;
    for (const auto& [begin, end] : band.exact) {
      if (begin > x) out.copied.push_back(SDL_Rect{x, band.y, begin - x, band.h});
      out.exact.push_back(SDL_Rect{begin, band.y, end - begin, band.h});
      x = end;
    }
    if (x < w) out.copied.push_back(SDL_Rect{x, band.y, w - x, band.h});
  }
  return true;
}

}  // namespace vandrel
