// The 3D part of a frame: meshes, sprite renderers and text meshes of one camera, projected on the
// CPU, shaded flat and drawn back to front.
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <typeinfo>
#include <utility>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/sdl/SdlFontLibrary.h"
#include "platform/sdl/SdlDepthOrder.h"
#include "platform/sdl/SdlGeometryBatch.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/ui/Font.h"
#include "platform/ui/UiDrawList.h"

namespace vandrel {
namespace {

constexpr float kAmbient = 0.42f;
constexpr float kDiffuse = 0.58f;

SDL_Color ToSdl(Color c) {
  // Rounds half away from zero as lround does (adding a half is exact in double), without the call;
  // not a number gives 0 as lround's value does once cut to a byte.
  auto ch = [](float v) {
    const float x = Mathf::Clamp01(v) * 255.0f;
    return x >= 0.0f ? static_cast<Uint8>(static_cast<int>(static_cast<double>(x) + 0.5)) : Uint8{0};
  };
  return SDL_Color{ch(c.r), ch(c.g), ch(c.b), ch(c.a)};
}

// A camera-space corner on its way to the screen.
struct ViewVertex {
  Vector3 p;
  Vector2 uv;
};

struct SortedTriangle {
  float depth;
  SDL_Texture* texture;
  SDL_Vertex v[3];
};

// Camera space to pixels (top-left origin) for one camera and target size.
class Projector {
 public:
  Projector(const Camera& cam, int width, int height)
      : w_(static_cast<float>(width)), h_(static_cast<float>(height)), ortho_(cam.orthographic),
        near_(std::isfinite(cam.nearClipPlane) ? std::max(cam.nearClipPlane, 1e-4f) : 0.3f), far_(cam.farClipPlane) {
    float aspect = h_ > 0 ? w_ / h_ : 1.0f;
    // A degenerate view (no field of view, no size) would divide by zero: draw it as the nearest sane one.
    float fov = std::isfinite(cam.fieldOfView) ? Mathf::Clamp(cam.fieldOfView, 0.1f, 179.0f) : 60.0f;
    float size = std::isfinite(cam.orthographicSize) ? std::max(std::fabs(cam.orthographicSize), 1e-4f) : 5.0f;
    halfH_ = ortho_ ? size : std::tan(fov * Mathf::Deg2Rad * 0.5f);
    halfW_ = halfH_ * aspect;
  }
  [[nodiscard]] float nearPlane() const { return near_; }
  // True when a face with this camera-space normal, through point p, faces away from the eye.
  [[nodiscard]] bool FacesAway(Vector3 n, Vector3 p) const { return ortho_ ? n.z > 0 : Vector3::Dot(n, p) > 0; }
  [[nodiscard]] float farPlane() const { return far_; }
  [[nodiscard]] SDL_FPoint ToScreen(Vector3 p) const {
    float d = ortho_ ? 1.0f : p.z;
    float vx = p.x / (d * halfW_) * 0.5f + 0.5f;
    float vy = p.y / (d * halfH_) * 0.5f + 0.5f;
    return SDL_FPoint{vx * w_, (1.0f - vy) * h_};
  }
  // Pixels per camera-space unit at a depth.
  [[nodiscard]] float PixelsPerUnit(float z) const { return h_ / (2.0f * halfH_ * (ortho_ ? 1.0f : std::max(z, near_))); }

 private:
  float w_, h_;
  bool ortho_;
  float near_, far_;
  float halfH_ = 1, halfW_ = 1;
};

float Determinant3(const Matrix4x4& m) {
  auto e = [&](int r, int c) { return m.Get(r, c); };
  return e(0, 0) * (e(1, 1) * e(2, 2) - e(1, 2) * e(2, 1)) - e(0, 1) * (e(1, 0) * e(2, 2) - e(1, 2) * e(2, 0)) +
         e(0, 2) * (e(1, 0) * e(2, 1) - e(1, 1) * e(2, 0));
}

// Cuts a triangle at the near plane; out holds 0, 3 or 4 corners.
int ClipNear(const ViewVertex in[3], float zNear, ViewVertex out[4]) {
  int n = 0;
  for (int i = 0; i < 3; ++i) {
    const ViewVertex& a = in[i];
    const ViewVertex& b = in[(i + 1) % 3];
    bool ina = a.p.z >= zNear, inb = b.p.z >= zNear;
    if (ina) out[n++] = a;
    if (ina != inb) {
      float t = (zNear - a.p.z) / (b.p.z - a.p.z);
      out[n++] = ViewVertex{Vector3::LerpUnclamped(a.p, b.p, t), Vector2::Lerp(a.uv, b.uv, t)};
    }
  }
  return n;
}

class SceneCollector {
 public:
  SceneCollector(const Projector& proj, std::vector<SortedTriangle>& out) : proj_(proj), out_(out) {}

  void Add(const ViewVertex tri[3], SDL_Color color, SDL_Texture* texture) {
    // A broken transform (NaN, infinity) must not reach the depth sort, whose order it would break.
    for (int k = 0; k < 3; ++k)
      if (!std::isfinite(tri[k].p.x) || !std::isfinite(tri[k].p.y) || !std::isfinite(tri[k].p.z)) return;
    if (tri[0].p.z < proj_.nearPlane() && tri[1].p.z < proj_.nearPlane() && tri[2].p.z < proj_.nearPlane()) return;
    if (tri[0].p.z > proj_.farPlane() && tri[1].p.z > proj_.farPlane() && tri[2].p.z > proj_.farPlane()) return;
    ViewVertex poly[4];
    int n = ClipNear(tri, proj_.nearPlane(), poly);
    for (int i = 1; i + 1 < n; ++i) {
      SortedTriangle t{};
      t.depth = (poly[0].p.z + poly[i].p.z + poly[i + 1].p.z) / 3.0f;
      t.texture = texture;
      const ViewVertex* corners[3] = {&poly[0], &poly[i], &poly[i + 1]};
      for (int k = 0; k < 3; ++k) {
        t.v[k].position = proj_.ToScreen(corners[k]->p);
        t.v[k].color = color;
        t.v[k].tex_coord = SDL_FPoint{corners[k]->uv.x, corners[k]->uv.y};
      }
      out_.push_back(t);
    }
  }
  // The same for a mesh triangle wholly in front of the near plane, finite, with its corners
  // already on the screen (each vertex projected once for all its triangles).
  void AddInFront(const ViewVertex tri[3], const SDL_FPoint screen[3], SDL_Color color) {
    if (tri[0].p.z > proj_.farPlane() && tri[1].p.z > proj_.farPlane() && tri[2].p.z > proj_.farPlane()) return;
    SortedTriangle& t = out_.emplace_back();
    t.depth = (tri[0].p.z + tri[1].p.z + tri[2].p.z) / 3.0f;
    t.texture = nullptr;
    for (int k = 0; k < 3; ++k) t.v[k] = SDL_Vertex{screen[k], color, SDL_FPoint{0, 0}};
  }

 private:
  const Projector& proj_;
  std::vector<SortedTriangle>& out_;
};

}  // namespace

std::uint32_t DepthKey(float depth) noexcept {
  // Depths in front of the near plane are positive (infinity at worst), whose bits rise with the
  // value: their complement sorts the farthest first.
  std::uint32_t bits = 0;
  std::memcpy(&bits, &depth, sizeof bits);
  return ~bits;
}

void SortBackToFront(const std::vector<std::uint32_t>& keys, std::vector<std::uint32_t>& order,
                     std::vector<std::uint32_t>& spare) {
  // Three stable passes of 11 bits, least significant first: equal keys stay in index order. A pass
  // whose digit is the same for all is skipped.
  constexpr int kBits = 11;
  constexpr std::uint32_t kMask = (1u << kBits) - 1;
  const std::size_t n = keys.size();
  order.resize(n);
  if (n == 0) return;
  spare.resize(n);
  for (std::size_t i = 0; i < n; ++i) order[i] = static_cast<std::uint32_t>(i);
  static thread_local std::vector<std::uint32_t> count;
  for (int shift = 0; shift < 32; shift += kBits) {
    count.assign(kMask + 2, 0u);
    for (std::uint32_t k : keys) ++count[((k >> shift) & kMask) + 1];
    if (count[((keys[0] >> shift) & kMask) + 1] == n) continue;
    for (std::uint32_t b = 0; b <= kMask; ++b) count[b + 1] += count[b];
    for (std::uint32_t i : order) spare[count[(keys[i] >> shift) & kMask]++] = i;
    order.swap(spare);
  }
}

void SdlRenderer::DrawScene(World& world, const Camera& camera, int width, int height, bool clear) {
  if (clear) {
    SDL_Color bg = ToSdl(camera.backgroundColor.WithAlpha(1.0f));
    SDL_SetRenderDrawColor(renderer_, bg.r, bg.g, bg.b, 255);
    const Vector2 out = OutputSize();
    if (!SDL_GetRenderTarget(renderer_) && view_.x == 0 && view_.y == 0 && view_.width == static_cast<int>(out.x) &&
        view_.height == static_cast<int>(out.y)) {
      // The game's screen is the whole output: a clear, which a GPU does without drawing, sets the
      // same pixels.
      SDL_RenderClear(renderer_);
    } else {
      // Only the game's screen: a clear would paint over the bars beside it too.
      SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
      SDL_RenderFillRect(renderer_, nullptr);
      SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    }
  }
  Projector proj(camera, width, height);
  Matrix4x4 view = camera.worldToCameraMatrix();
  Vector3 light = view.MultiplyVector(lightDirection_).normalized();
  // Scratch space kept from frame to frame: the scene has about the same size every frame.
  static thread_local std::vector<SortedTriangle> tris;
  static thread_local std::vector<Vector3> cam;
  static thread_local std::vector<std::uint32_t> keys, order, spare;
  static thread_local std::vector<SDL_FPoint> screen;
  static thread_local std::vector<std::uint32_t> stamp;
  static thread_local std::uint32_t generation = 0;
  tris.clear();
  SceneCollector collect(proj, tris);

  world.ForEachComponent([&](Component* c) {
    // An exact type test: nothing derives from the mesh renderer, and a cast would search every
    // component's class tree.
    if (typeid(*c) != typeid(MeshRenderer)) return;
    auto* mr = static_cast<MeshRenderer*>(c);
    if (!mr->isActiveAndEnabled()) return;
    Object* obj = mr->gameObject();
    auto* filter = obj->GetComponent<MeshFilter>();
    if (!filter || !filter->sharedMesh()) return;
    const Mesh& mesh = *filter->sharedMesh();
    Color base = mr->sharedMaterial() ? mr->sharedMaterial()->color : Color::white();
    if (base.a <= 0.0f) return;
    Matrix4x4 mv = view * obj->transform()->localToWorldMatrix();
    // A mirroring scale turns the winding over; the faces keep their fronts all the same.
    const float mirror = Determinant3(mv) < 0 ? -1.0f : 1.0f;
    const auto& verts = mesh.vertices();
    const auto& idx = mesh.triangles();
    const auto& colors = mesh.colors();
    bool hasColors = colors.size() == verts.size();
    cam.resize(verts.size());
    for (std::size_t i = 0; i < verts.size(); ++i) cam[i] = mv.MultiplyPoint3x4(verts[i]);
    // Screen positions, made when a triangle first needs them.
    if (++generation == 0) std::fill(stamp.begin(), stamp.end(), 0u), generation = 1;
    screen.resize(verts.size());
    stamp.resize(verts.size(), 0u);
    auto inFront = [&](std::size_t i) {
      const Vector3& p = cam[i];
      return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z) && p.z >= proj.nearPlane();
    };
    auto onScreen = [&](std::size_t i) {
      if (stamp[i] != generation) {
        screen[i] = proj.ToScreen(cam[i]);
        stamp[i] = generation;
      }
      return screen[i];
    };
    for (std::size_t t = 0; t + 2 < idx.size(); t += 3) {
      auto i0 = static_cast<std::size_t>(idx[t]), i1 = static_cast<std::size_t>(idx[t + 1]),
           i2 = static_cast<std::size_t>(idx[t + 2]);
      ViewVertex tri[3] = {{cam[i0], {}}, {cam[i1], {}}, {cam[i2], {}}};
      Vector3 n = Vector3::Cross(tri[1].p - tri[0].p, tri[2].p - tri[0].p);
      float len = n.magnitude();
      if (len <= 1e-12f) continue;
      n = n * (mirror / len);
      // Faces turned away are hidden by the front of the same model; dropping them halves the work.
      if (proj.FacesAway(n, tri[0].p)) continue;
      float shade = kAmbient + kDiffuse * std::max(0.0f, -Vector3::Dot(n, light));
      Color col = base;
      if (hasColors) {
        Color vc = Color::LerpUnclamped(Color::LerpUnclamped(colors[i0], colors[i1], 0.5f), colors[i2], 1.0f / 3.0f);
        col = col * vc;
      }
      col = Color{col.r * shade, col.g * shade, col.b * shade, col.a};
      if (inFront(i0) && inFront(i1) && inFront(i2)) {
        const SDL_FPoint corners[3] = {onScreen(i0), onScreen(i1), onScreen(i2)};
        collect.AddInFront(tri, corners, ToSdl(col));
      } else {
        collect.Add(tri, ToSdl(col), nullptr);
      }
    }
  });

  // Sprite renderers and text meshes stand in the same depth order as the meshes.
  std::vector<SdlFontLibrary::GlyphQuad> glyphs;
  for (const WorldDrawItem& item : UiDrawList::BuildWorld(world, *measurer_)) {
    Matrix4x4 mv = view * item.localToWorld;
    if (item.kind == WorldDrawItem::Kind::Sprite) {
      const Rect& r = item.localRect;
      float u0 = item.flipX ? 1.0f : 0.0f, u1 = 1.0f - u0;
      float v0 = item.flipY ? 1.0f : 0.0f, v1 = 1.0f - v0;
      ViewVertex q[4] = {{mv.MultiplyPoint3x4({r.x, r.y, 0}), {u0, v1}},
                         {mv.MultiplyPoint3x4({r.x, r.y + r.height, 0}), {u0, v0}},
                         {mv.MultiplyPoint3x4({r.x + r.width, r.y + r.height, 0}), {u1, v0}},
                         {mv.MultiplyPoint3x4({r.x + r.width, r.y, 0}), {u1, v1}}};
      SDL_Texture* tex = TextureFor(item.sprite);
      SDL_Color col = ToSdl(item.color);
      ViewVertex a[3] = {q[0], q[1], q[2]}, b[3] = {q[0], q[2], q[3]};
      collect.Add(a, col, tex);
      collect.Add(b, col, tex);
      continue;
    }
    if (!fonts_->available()) continue;
    for (const LaidRun& run : item.runs) {
      SDL_Color col = ToSdl(run.style.color * Color{1, 1, 1, item.color.a});
      Vector3 anchor = mv.MultiplyPoint3x4({run.topLeft.x, run.topLeft.y, 0});
      float scale = (mv.MultiplyPoint3x4({run.topLeft.x, run.topLeft.y + run.style.size, 0}) - anchor).magnitude();
      float pixels = scale * proj.PixelsPerUnit(anchor.z);
      if (!std::isfinite(pixels) || pixels < 2) continue;
      glyphs.clear();
      fonts_->PlaceRun(renderer_, run, item.font.get(), static_cast<int>(std::lround(std::min(pixels, 512.0f))), glyphs);
      for (const auto& q : glyphs) {
        ViewVertex c[4];
        for (int k = 0; k < 4; ++k) c[k].p = mv.MultiplyPoint3x4({q.corners[k].x, q.corners[k].y, 0});
        c[0].uv = {q.u0, q.v1};
        c[1].uv = {q.u0, q.v0};
        c[2].uv = {q.u1, q.v0};
        c[3].uv = {q.u1, q.v1};
        ViewVertex a[3] = {c[0], c[1], c[2]}, b[3] = {c[0], c[2], c[3]};
        collect.Add(a, col, q.page);
        collect.Add(b, col, q.page);
      }
    }
  }

  // Back to front; equal depths keep their order, so a frame draws the same way every time.
  keys.resize(tris.size());
  for (std::size_t i = 0; i < tris.size(); ++i) keys[i] = DepthKey(tris[i].depth);
  SortBackToFront(keys, order, spare);
  SdlGeometryBatch batch(renderer_, &observer_, SDL_Rect{0, 0, width, height});
  for (std::uint32_t i : order) {
    const SortedTriangle& t = tris[i];
    batch.Add(t.texture, t.v[0], t.v[1], t.v[2]);
  }
  batch.Flush();
  lastTriangles_ += static_cast<int>(tris.size());
  lastCalls_ += batch.calls();
  lastCulled_ += batch.culled();
}

}  // namespace vandrel
