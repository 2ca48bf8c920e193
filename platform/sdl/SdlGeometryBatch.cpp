#include "platform/sdl/SdlGeometryBatch.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/sdl/SdlSpriteQuadCache.h"

namespace vandrel {
namespace {

// Pixels a triangle can touch lie inside its bounds widened by this much (SDL rounds rectangles it
// draws in one go to whole pixels).
constexpr float kMargin = 1.0f;

// Vertex storage kept from frame to frame: a frame queues about as much as the last one.
std::vector<std::vector<SDL_Vertex>>& Spares() {
  static thread_local std::vector<std::vector<SDL_Vertex>> spares;
  return spares;
}

std::vector<SDL_Vertex> TakeSpare() {
  auto& spares = Spares();
  if (spares.empty()) return {};
  std::vector<SDL_Vertex> v = std::move(spares.back());
  spares.pop_back();
  v.clear();
  return v;
}

}  // namespace

SdlGeometryBatch::~SdlGeometryBatch() {
  Flush();
  Spares().push_back(std::move(vertices_));
  Spares().push_back(std::move(scratch_));
}

bool& SdlGeometryBatch::cullingOn() noexcept {
  static bool on = true;
  return on;
}

bool& SdlGeometryBatch::reorderingOn() noexcept {
  static bool on = true;
  return on;
}

SdlGeometryBatch::SdlGeometryBatch(SDL_Renderer* renderer, const Observer* observer, SDL_Rect visible, bool reorder)
    : renderer_(renderer), observer_(observer && *observer ? observer : nullptr), visible_(visible),
      reorder_(reorder && reorderingOn()), cull_(cullingOn()), vertices_(TakeSpare()), scratch_(TakeSpare()) {
  clips_.push_back(SDL_Rect{});
  areas_.push_back(AreaOf(nullptr));
  SDL_RendererInfo info{};
  software_ = renderer_ && SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

bool SdlGeometryBatch::MayPair(const SDL_Vertex* t, const SDL_Vertex* u) noexcept {
  // SDL draws a rectangle only in one colour: two triangles each of its own single colour never pair.
  auto same = [](const SDL_Color& a, const SDL_Color& b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; };
  if (same(t[0].color, t[1].color) && same(t[0].color, t[2].color) && same(u[0].color, u[1].color) &&
      same(u[0].color, u[2].color) && !same(t[0].color, u[0].color))
    return false;
  int shared = 0;
  for (int i = 0; i < 3; ++i)
    for (int k = 0; k < 3; ++k)
      if (u[i].position.x == t[k].position.x && u[i].position.y == t[k].position.y) {
        ++shared;
        break;
      }
  return shared >= 2;
}

bool SdlGeometryBatch::OffVisible(const SDL_Vertex* t, int clip) const noexcept {
  const Box& a = areas_[static_cast<std::size_t>(clip)];
  float x0 = t[0].position.x, x1 = x0, y0 = t[0].position.y, y1 = y0;
  for (int k = 1; k < 3; ++k) {
    x0 = std::min(x0, t[k].position.x);
    x1 = std::max(x1, t[k].position.x);
    y0 = std::min(y0, t[k].position.y);
    y1 = std::max(y1, t[k].position.y);
  }
  return x1 < a.x0 || x0 > a.x1 || y1 < a.y0 || y0 > a.y1;
}

SdlGeometryBatch::Box SdlGeometryBatch::AreaOf(const SDL_Rect* clip) const noexcept {
  // Where a triangle's bounds must reach for it to be drawn: the visible pixels cut by the clip,
  // widened by the margin; an empty area is reached by nothing.
  SDL_Rect area = visible_;
  if (clip && !SDL_IntersectRect(&visible_, clip, &area)) return Box{1e30f, 1e30f, -1e30f, -1e30f};
  return Box{static_cast<float>(area.x) - kMargin, static_cast<float>(area.y) - kMargin,
             static_cast<float>(area.x + area.w) + kMargin, static_cast<float>(area.y + area.h) + kMargin};
}

void SdlGeometryBatch::SetClip(const SDL_Rect* clip) {
  int index = 0;
  if (clip) {
    auto it = std::find_if(clips_.begin() + 1, clips_.end(), [&](const SDL_Rect& r) { return SDL_RectEquals(&r, clip); });
    index = static_cast<int>(it - clips_.begin());
    if (it == clips_.end()) {
      clips_.push_back(*clip);
      areas_.push_back(AreaOf(clip));
    }
  }
  if (index == clip_) return;
  if (!reorder_) DrawStreamed();
  clip_ = index;
}

void SdlGeometryBatch::Add(SDL_Texture* texture, const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c) {
  const SDL_Vertex tri[3] = {a, b, c};
  if (cull_ && OffVisible(tri, clip_)) {
    gap_ = true;
    ++culled_;
    return;
  }
  if (!reorder_) {
    if (texture != texture_) {
      DrawStreamed();
      texture_ = texture;
    }
    // Left-out triangles kept these two apart: one unseen triangle keeps them apart still.
    if (gap_ && !vertices_.empty() && MayPair(&vertices_[vertices_.size() - 3], tri)) AddSeparator();
    gap_ = false;
    const std::size_t n = vertices_.size();
    vertices_.resize(n + 3);
    std::memcpy(&vertices_[n], tri, sizeof tri);
    return;
  }
  if (runs_.empty() || runs_.back().texture != texture || runs_.back().clip != clip_) {
    CloseItem();
    runs_.push_back(Run{texture, clip_, {}, {}});
  } else if (gap_ && MayPair(&vertices_[3 * static_cast<std::size_t>(runs_.back().tris.back())], tri)) {
    runs_.back().tris.push_back(AddSeparator());
  }
  gap_ = false;
  runs_.back().tris.push_back(static_cast<std::uint32_t>(vertices_.size() / 3));
  vertices_.insert(vertices_.end(), tri, tri + 3);
  float x0 = a.position.x, x1 = x0, y0 = a.position.y, y1 = y0;
  for (const SDL_Vertex& v : {b, c}) {
    x0 = std::min(x0, v.position.x);
    x1 = std::max(x1, v.position.x);
    y0 = std::min(y0, v.position.y);
    y1 = std::max(y1, v.position.y);
  }
  if (!itemOpen_) {
    item_ = Box{x0, y0, x1, y1};
    itemOpen_ = true;
  } else {
    item_ = Box{std::min(item_.x0, x0), std::min(item_.y0, y0), std::max(item_.x1, x1), std::max(item_.y1, y1)};
  }
}

std::uint32_t SdlGeometryBatch::AddSeparator() {
  // Far outside anything drawn on, sharing no corner with a real triangle: it lights no pixel.
  const float x = static_cast<float>(visible_.x) - 1e5f, y = static_cast<float>(visible_.y) - 1e5f;
  const SDL_Color none{0, 0, 0, 0};
  const SDL_Vertex sep[3] = {{{x, y}, none, {0, 0}}, {{x + 1, y}, none, {0, 0}}, {{x, y + 1}, none, {0, 0}}};
  const auto index = static_cast<std::uint32_t>(vertices_.size() / 3);
  vertices_.insert(vertices_.end(), sep, sep + 3);
  ++separators_;
  return index;
}

void SdlGeometryBatch::EndItem() {
  if (reorder_) CloseItem();
}

void SdlGeometryBatch::CloseItem() {
  if (!itemOpen_ || runs_.empty()) {
    itemOpen_ = false;
    return;
  }
  itemOpen_ = false;
  Run& run = runs_.back();
  Box box{std::floor(item_.x0) - kMargin, std::floor(item_.y0) - kMargin, std::ceil(item_.x1) + kMargin,
          std::ceil(item_.y1) + kMargin};
  // Not a number anywhere: the item may touch anything.
  if (!(box.x0 <= box.x1 && box.y0 <= box.y1)) box = Box{-1e30f, -1e30f, 1e30f, 1e30f};
  if (run.clip != 0) {
    const SDL_Rect& c = clips_[static_cast<std::size_t>(run.clip)];
    box.x0 = std::max(box.x0, static_cast<float>(c.x));
    box.y0 = std::max(box.y0, static_cast<float>(c.y));
    box.x1 = std::min(box.x1, static_cast<float>(c.x + c.w));
    box.y1 = std::min(box.y1, static_cast<float>(c.y + c.h));
  }
  run.items.push_back(box);
}

void SdlGeometryBatch::Emit(SDL_Texture* texture, int clip, const SDL_Vertex* v, int count) {
  if (count <= 0) return;
  if (clip != drawnClip_) {
    SDL_RenderSetClipRect(renderer_, clip != 0 ? &clips_[static_cast<std::size_t>(clip)] : nullptr);
    drawnClip_ = clip;
  }
  if (software_ && !texture) {
    // Plain colour in SDL's software renderer: blending an opaque colour gives each pixel the colour
    // itself, so opaque stretches go without the blend. A call is only cut between triangles that
    // share no edge (SDL could not have drawn them as one rectangle).
    auto opaque = [&](int t) { return v[t].color.a == 255 && v[t + 1].color.a == 255 && v[t + 2].color.a == 255; };
    int start = 0;
    bool startOpaque = opaque(0);
    for (int t = 3; t <= count; t += 3) {
      if (t < count && (opaque(t) == startOpaque || MayPair(&v[t - 3], &v[t]))) {
        startOpaque = startOpaque && opaque(t);
        continue;
      }
      DrawPlain(v + start, t - start, startOpaque);
      start = t;
      if (t < count) startOpaque = opaque(t);
    }
  } else if (software_ && texture && quads_ && SdlSpriteQuadCache::Enabled() && quads_->Adopted(texture)) {
    DrawTextured(texture, clip != 0 ? &clips_[static_cast<std::size_t>(clip)] : nullptr, v, count);
  } else {
    SDL_RenderGeometry(renderer_, texture, v, count, nullptr, 0);
    ++calls_;
  }
  if (observer_) (*observer_)(texture, v, count);
  triangles_ += count / 3;
}

void SdlGeometryBatch::DrawPlain(const SDL_Vertex* v, int count, bool opaque) {
  SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
  if (opaque) {
    SDL_GetRenderDrawBlendMode(renderer_, &mode);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  }
  if (opaque && quads_ && SdlSpriteQuadCache::Enabled()) {
    // Without a blend an opaque quad's pixels take its colour, as a filled rectangle's do.
    Uint8 r = 0, g = 0, b = 0, a = 0;
    SDL_GetRenderDrawColor(renderer_, &r, &g, &b, &a);
    DrawQuads(nullptr, v, count, [&](const SDL_Vertex* q) {
      const SDL_Rect px = SdlSpriteQuadCache::PixelsOf(q);
      if (px.w <= 0 || px.h <= 0) return false;
      SDL_SetRenderDrawColor(renderer_, q->color.r, q->color.g, q->color.b, q->color.a);
      SDL_RenderFillRect(renderer_, &px);
      return true;
    });
    SDL_SetRenderDrawColor(renderer_, r, g, b, a);
  } else {
    SDL_RenderGeometry(renderer_, nullptr, v, count, nullptr, 0);
    ++calls_;
  }
  if (opaque) SDL_SetRenderDrawBlendMode(renderer_, mode);
}

template <class Quad>
void SdlGeometryBatch::DrawQuads(SDL_Texture* texture, const SDL_Vertex* v, int count, Quad&& quad) {
  // SDL takes triangles in turn, each with the one before it as a possible rectangle: a quad goes to
  // `quad` only where SDL would take its two triangles together, and what lies between such quads
  // goes out as calls of its own, which SDL takes the same way. Once two triangles might have been
  // taken together otherwise, the rest goes out as it is.
  int from = 0;
  int prev = -1;
  auto draw = [&](int begin, int end) {
    if (end <= begin) return;
    SDL_RenderGeometry(renderer_, texture, v + begin, end - begin, nullptr, 0);
    ++calls_;
  };
  for (int t = 0; t < count; t += 3) {
    if (prev < 0) {
      prev = t;
      continue;
    }
    if (t + 3 <= count && SdlSpriteQuadCache::IsUprightQuad(v + prev)) {
      draw(from, prev);
      if (!quad(v + prev)) draw(prev, prev + 6);
      from = t + 3;
      prev = -1;
      continue;
    }
    if (MayPair(v + prev, v + t)) break;
    prev = t;
  }
  draw(from, count);
}

void SdlGeometryBatch::DrawTextured(SDL_Texture* texture, const SDL_Rect* clip, const SDL_Vertex* v, int count) {
  DrawQuads(texture, v, count, [&](const SDL_Vertex* q) {
    return SdlSpriteQuadCache::Matches(q) && quads_->Draw(renderer_, texture, q, clip);
  });
}

void SdlGeometryBatch::DrawStreamed() {
  Emit(texture_, clip_, vertices_.data(), static_cast<int>(vertices_.size()));
  vertices_.clear();
  gap_ = false;
}

void SdlGeometryBatch::Flush() {
  if (!reorder_) {
    DrawStreamed();
  } else if (!runs_.empty()) {
    CloseItem();
    // Each run joins the latest call of its texture and clip that it can reach without passing
    // anything it overlaps; else it starts a call of its own at the end.
    auto overlaps = [](const Box& a, const Box& b) {
      return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1;
    };
    std::vector<Call> calls;
    for (Run& run : runs_) {
      Box bounds = run.items.empty() ? Box{-1e30f, -1e30f, 1e30f, 1e30f} : run.items.front();
      for (const Box& b : run.items)
        bounds = Box{std::min(bounds.x0, b.x0), std::min(bounds.y0, b.y0), std::max(bounds.x1, b.x1),
                     std::max(bounds.y1, b.y1)};
      if (run.items.empty()) run.items.push_back(bounds);
      Call* target = nullptr;
      for (auto it = calls.rbegin(); it != calls.rend(); ++it) {
        if (it->texture == run.texture && it->clip == run.clip) {
          target = &*it;
          break;
        }
        bool blocked = false;
        if (overlaps(it->bounds, bounds))
          for (const Box& a : it->items) {
            for (const Box& b : run.items)
              if (overlaps(a, b)) {
                blocked = true;
                break;
              }
            if (blocked) break;
          }
        if (blocked) break;
      }
      if (!target) {
        calls.push_back(Call{run.texture, run.clip, std::move(run.tris), std::move(run.items), bounds});
        continue;
      }
      // Two runs that were separate calls: SDL must not see their meeting triangles as one rectangle.
      if (MayPair(&vertices_[3 * static_cast<std::size_t>(target->tris.back())],
                  &vertices_[3 * static_cast<std::size_t>(run.tris.front())]))
        target->tris.push_back(AddSeparator());
      target->tris.insert(target->tris.end(), run.tris.begin(), run.tris.end());
      target->items.insert(target->items.end(), run.items.begin(), run.items.end());
      target->bounds = Box{std::min(target->bounds.x0, bounds.x0), std::min(target->bounds.y0, bounds.y0),
                           std::max(target->bounds.x1, bounds.x1), std::max(target->bounds.y1, bounds.y1)};
    }
    for (const Call& call : calls) {
      scratch_.clear();
      for (std::uint32_t t : call.tris) scratch_.insert(scratch_.end(), &vertices_[3 * t], &vertices_[3 * t] + 3);
      Emit(call.texture, call.clip, scratch_.data(), static_cast<int>(scratch_.size()));
    }
    runs_.clear();
    vertices_.clear();
    gap_ = false;
  }
  if (drawnClip_ != 0) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    drawnClip_ = 0;
  }
}

}  // namespace vandrel
