#pragma once

#include <SDL.h>

#include <cstdint>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace vandrel {

// Sprites the interface draws scaled, kept at their size on the screen, for SDL's software renderer.
//
// That renderer draws a sprite quad (two triangles) pixel by pixel, sampling, tinting and blending
// each one; a grid of level tiles spends most of its frame there. Once the same sprite, pixel size
// and tint has been drawn in two frames, the quad is drawn once into a texture of its own (the same
// triangles, moved by whole pixels, which the renderer samples the same way) and from then on copied
// 1:1. The picture stays the same, pixel for pixel: the copy blends an opaque pixel to its own colour
// and leaves the screen as it is under a clear one, exactly as the triangles do; where the sprite has
// see-through pixels between (its edges), an untinted copy is tinted and blended on the way as the
// triangles do it, or for a white sprite the triangles themselves are drawn, clipped to there.
// Opaque quads of one colour drawn without a blend go as the rectangles of pixels they fill.
class SdlSpriteQuadCache {
 public:
  SdlSpriteQuadCache() = default;
  SdlSpriteQuadCache(const SdlSpriteQuadCache&) = delete;
  SdlSpriteQuadCache& operator=(const SdlSpriteQuadCache&) = delete;
  ~SdlSpriteQuadCache() { Clear(); }

  // Whether six vertices are a sprite quad as the canvas sends it: (bottom left, top left, top right)
  // and (bottom left, top right, bottom right) of an upright rectangle, one colour, a rectangle of
  // the texture the same way up.
  [[nodiscard]] static bool Matches(const SDL_Vertex* v) noexcept;
  // The same rectangle and colour whatever the texture coordinates.
  [[nodiscard]] static bool IsUprightQuad(const SDL_Vertex* v) noexcept;
  // The pixels the renderer fills for such a quad.
  [[nodiscard]] static SDL_Rect PixelsOf(const SDL_Vertex* v) noexcept;

  // Sprite textures (whose pixels never change) may be cached; others are never touched.
  void Adopt(SDL_Texture* texture) { sprites_.insert(texture); }
  // Glyph atlas pages likewise: a glyph's pixels never change while its page lives.
  void AdoptPage(SDL_Texture* page) { pages_.insert(page); }
  [[nodiscard]] bool Adopted(SDL_Texture* texture) const noexcept {
    return sprites_.count(texture) != 0 || pages_.count(texture) != 0;
  }
  // The atlas pages went: their copies go.
  void ForgetPages();
  // A texture about to be destroyed: its copies go with it.
  void Forget(SDL_Texture* texture);
  // Every copy goes (the renderer is made again, or the textures were lost).
  void Clear();
  // Called once a frame: copies unused for a while go.
  void NextFrame();

  // Draws the quad `v` (Matches) of `texture` through its copy, on the screen under `clip` (viewport
  // pixels, null for none); false when it has none yet, and the caller draws the quad itself.
  bool Draw(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Vertex* v, const SDL_Rect* clip);

  [[nodiscard]] std::size_t copies() const noexcept { return entries_.size(); }
  [[nodiscard]] std::int64_t copiedPixels() const noexcept { return pixels_; }
  // Quads drawn through a copy since the start.
  [[nodiscard]] std::int64_t draws() const noexcept { return draws_; }

  // Tests compare pictures drawn with and without it; on unless switched off.
  static void SetEnabledForTests(bool on) noexcept { enabled() = on; }
  [[nodiscard]] static bool Enabled() noexcept { return enabled(); }

 private:
  struct Key {
    SDL_Texture* texture;
    int w, h;
    std::uint32_t color;
    float u0, v0, u1, v1;
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    std::size_t operator()(const Key& k) const noexcept {
      std::size_t h = std::hash<const void*>()(k.texture);
      h = h * 1000003u ^ static_cast<std::size_t>(k.w);
      h = h * 1000003u ^ static_cast<std::size_t>(k.h);
      h = h * 1000003u ^ k.color;
      return h * 1000003u ^ std::hash<float>()(k.u0 + 2 * k.v0 + 4 * k.u1 + 8 * k.v1);
    }
  };
  struct Entry {
    SDL_Texture* copy = nullptr;   // tinted
    SDL_Texture* plain = nullptr;  // untinted, for a tint other than white
    std::vector<SDL_Rect> copied;  // drawn from the copy (opaque or clear pixels only)
    std::vector<SDL_Rect> exact;   // drawn with the triangles (see-through pixels between)
    std::int64_t lastUse = 0;
  };

  bool Build(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Vertex* v, int x0, int y0, Entry& out);
  void Drop(Entry& e);
  template <class Gone>
  void ForgetIf(Gone gone);
  static bool& enabled() noexcept;

  std::unordered_set<SDL_Texture*> sprites_;
  std::unordered_set<SDL_Texture*> pages_;
  std::unordered_map<Key, Entry, KeyHash> entries_;
  std::unordered_map<Key, std::int64_t, KeyHash> seen_;  // drawn once, in that frame
  std::int64_t frame_ = 0;
  std::int64_t pixels_ = 0;
  std::int64_t draws_ = 0;
  bool broken_ = false;
};

}  // namespace vandrel
