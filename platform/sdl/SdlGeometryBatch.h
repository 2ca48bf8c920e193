#pragma once

#include <SDL.h>

#include <cstdint>
#include <functional>
#include <vector>

namespace vandrel {

class SdlSpriteQuadCache;

// Triangles on their way to SDL_RenderGeometry, in the order they are drawn.
//
// Consecutive triangles with the same texture and clip go out in one call. Triangles that cannot
// light a pixel of the visible area (the target, cut by the clip) are left out. With reordering on
// (the canvas), a run of triangles may also join an earlier call of its texture and clip when
// nothing drawn in between touches it, so an interface that alternates pictures and labels costs a
// few calls instead of two per element.
//
// The picture stays the same, pixel for pixel: what overlaps keeps its order, and SDL's software
// renderer, which draws two triangles that meet as a rectangle in one go, sees the same pairs as
// before: wherever a left-out triangle or a joined run would bring two triangles that share corners
// next to each other that were not next to each other before, an unseen triangle goes between them.
class SdlGeometryBatch {
 public:
  // Sees every call as it goes out (texture, vertices, count).
  using Observer = std::function<void(SDL_Texture*, const SDL_Vertex*, int)>;

  // `visible`: the pixels that can be drawn on (the target's size, origin at the viewport).
  SdlGeometryBatch(SDL_Renderer* renderer, const Observer* observer, SDL_Rect visible, bool reorder = false);
  SdlGeometryBatch(const SdlGeometryBatch&) = delete;
  SdlGeometryBatch& operator=(const SdlGeometryBatch&) = delete;
  ~SdlGeometryBatch();

  // What follows is drawn only inside `clip` (viewport pixels), or unclipped for null. Empty clips
  // hide what follows.
  void SetClip(const SDL_Rect* clip);
  void Add(SDL_Texture* texture, const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c);
  // A quad given by its corners in order around it.
  void AddQuad(SDL_Texture* texture, const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c,
               const SDL_Vertex& d) {
    Add(texture, a, b, c);
    Add(texture, a, c, d);
  }
  // Sprite quads of the textures `cache` adopted go through their copies, opaque quads of one colour
  // as filled rectangles (SDL's software renderer only).
  void UseSpriteCopies(SdlSpriteQuadCache* cache) noexcept { quads_ = cache; }
  // Ends one thing on the screen (an image, a label): with reordering, the triangles since the last
  // call are what may be moved past other things, by their bounds.
  void EndItem();
  // Draws everything queued; the clip is off afterwards when one was set.
  void Flush();

  // SDL_RenderGeometry calls made (an observer sees a call cut in opaque and see-through stretches
  // as one).
  [[nodiscard]] int calls() const noexcept { return calls_; }
  [[nodiscard]] int triangles() const noexcept { return triangles_; }
  [[nodiscard]] int culled() const noexcept { return culled_; }
  // Unseen triangles put in to keep two apart (see above).
  [[nodiscard]] int separators() const noexcept { return separators_; }

  // Tests compare pictures drawn with and without the savings; both on unless switched off.
  static void SetCullingForTests(bool on) noexcept { cullingOn() = on; }
  static void SetReorderingForTests(bool on) noexcept { reorderingOn() = on; }

  // Whether SDL could take two triangles for halves of one rectangle: they share two corners and
  // are not each of a single colour that differs.
  [[nodiscard]] static bool MayPair(const SDL_Vertex* t, const SDL_Vertex* u) noexcept;

 private:
  struct Box {
    float x0, y0, x1, y1;
  };
  struct Run {  // triangles in a row that share texture, clip and the pairs SDL sees
    SDL_Texture* texture;
    int clip;
    std::vector<std::uint32_t> tris;
    std::vector<Box> items;  // pixel bounds of the items (or their parts) in it
  };
  struct Call {
    SDL_Texture* texture;
    int clip;
    std::vector<std::uint32_t> tris;
    std::vector<Box> items;
    Box bounds;
  };

  [[nodiscard]] bool OffVisible(const SDL_Vertex* t, int clip) const noexcept;
  [[nodiscard]] Box AreaOf(const SDL_Rect* clip) const noexcept;
  void CloseItem();
  std::uint32_t AddSeparator();
  void DrawStreamed();
  void Emit(SDL_Texture* texture, int clip, const SDL_Vertex* v, int count);
  void DrawPlain(const SDL_Vertex* v, int count, bool opaque);
  void DrawTextured(SDL_Texture* texture, const SDL_Rect* clip, const SDL_Vertex* v, int count);
  template <class Quad>
  void DrawQuads(SDL_Texture* texture, const SDL_Vertex* v, int count, Quad&& quad);
  static bool& cullingOn() noexcept;
  static bool& reorderingOn() noexcept;

  SDL_Renderer* renderer_;
  const Observer* observer_;
  SDL_Rect visible_;
  bool reorder_;
  bool cull_;
  bool software_ = false;  // SDL's software renderer
  SdlSpriteQuadCache* quads_ = nullptr;

  // Streaming (no reordering): the call being filled.
  SDL_Texture* texture_ = nullptr;
  bool gap_ = false;  // a triangle was left out since the last one added

  std::vector<SDL_Vertex> vertices_;
  std::vector<SDL_Vertex> scratch_;  // a joined call's vertices on their way out
  std::vector<SDL_Rect> clips_;  // index 0: none
  std::vector<Box> areas_;       // per clip: what a drawn triangle's bounds reach into
  int clip_ = 0;                 // the clip of what is added now
  int drawnClip_ = 0;            // the clip set on the renderer
  // Reordering: the runs in drawing order, and the open item.
  std::vector<Run> runs_;
  bool itemOpen_ = false;
  Box item_{};

  int calls_ = 0;
  int triangles_ = 0;
  int culled_ = 0;
  int separators_ = 0;
};

}  // namespace vandrel
