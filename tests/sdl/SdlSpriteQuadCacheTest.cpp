#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#include "platform/sdl/SdlGeometryBatch.h"
#include "platform/sdl/SdlSpriteQuadCache.h"

namespace vandrel::test {
namespace {

// A software renderer on a 200 x 160 surface over a noisy backdrop, and two sprites: one of noise
// (every cover from clear to opaque), one a rounded plate (opaque inside, soft edges) as the menus use.
class SpriteQuadCacheTest : public ::testing::Test {
 protected:
  static constexpr int kW = 200, kH = 160;

  SpriteQuadCacheTest() {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_RGBA32);
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    std::mt19937 rng(7);
    backdrop_.resize(static_cast<std::size_t>(kW) * kH);
    for (auto& p : backdrop_) p = static_cast<std::uint32_t>(rng());
    noise_ = MakeTexture(48, 24, [&](int, int) { return static_cast<std::uint32_t>(rng()); });
    plate_ = MakeTexture(64, 32, [](int x, int y) {
      // Alpha falls off over two pixels outside an ellipse-cornered box.
      const float dx = std::max(0.0f, std::abs(x - 31.5f) - 20.0f), dy = std::max(0.0f, std::abs(y - 15.5f) - 4.0f);
      const float d = std::sqrt(dx * dx + dy * dy) - 10.0f;
      const int a = d <= -1 ? 255 : d >= 1 ? 0 : static_cast<int>((1 - d) * 127.5f);
      return 0x00c0d0e0u | static_cast<std::uint32_t>(a) << 24 | static_cast<std::uint32_t>(y * 5);
    });
    cache_.Adopt(noise_);
    cache_.Adopt(plate_);
  }
  ~SpriteQuadCacheTest() override {
    SdlSpriteQuadCache::SetEnabledForTests(true);
    cache_.Clear();
    SDL_DestroyTexture(noise_);
    SDL_DestroyTexture(plate_);
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(surface_);
  }
  template <class F>
  SDL_Texture* MakeTexture(int w, int h, F pixel) {
    std::vector<std::uint32_t> px(static_cast<std::size_t>(w) * h);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) px[static_cast<std::size_t>(y * w + x)] = pixel(x, y);
    SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, w, h);
    SDL_UpdateTexture(t, nullptr, px.data(), w * 4);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    return t;
  }

  struct Quad {
    SDL_Texture* texture;
    float x0, y0, x1, y1;
    SDL_Color color;
    SDL_FRect uv{0, 0, 1, 1};  // the texture's part, as a glyph's in an atlas page
  };
  // Draws the quads as the canvas does (bottom left, top left, top right; bottom left, top right,
  // bottom right) for a few frames, each over the backdrop; the last frame's pixels.
  std::vector<std::uint32_t> Draw(const std::vector<Quad>& quads, bool copies, const SDL_Rect* clip = nullptr,
                                  int frames = 3) {
    SdlSpriteQuadCache::SetEnabledForTests(copies);
    std::vector<std::uint32_t> out(backdrop_.size());
    for (int f = 0; f < frames; ++f) {
      std::memcpy(surface_->pixels, backdrop_.data(), backdrop_.size() * 4);
      cache_.NextFrame();
      SdlGeometryBatch batch(renderer_, nullptr, SDL_Rect{0, 0, kW, kH}, true);
      batch.UseSpriteCopies(&cache_);
      batch.SetClip(clip);
      for (const Quad& q : quads) {
        auto v = [&](float x, float y, float u, float w) { return SDL_Vertex{{x, y}, q.color, {u, w}}; };
        const float u0 = q.uv.x, v0 = q.uv.y, u1 = q.uv.x + q.uv.w, v1 = q.uv.y + q.uv.h;
        batch.AddQuad(q.texture, v(q.x0, q.y1, u0, v1), v(q.x0, q.y0, u0, v0), v(q.x1, q.y0, u1, v0),
                      v(q.x1, q.y1, u1, v1));
        batch.EndItem();
      }
      batch.Flush();
      SDL_RenderFlush(renderer_);
    }
    std::memcpy(out.data(), surface_->pixels, out.size() * 4);
    SdlSpriteQuadCache::SetEnabledForTests(true);
    return out;
  }

  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* noise_ = nullptr;
  SDL_Texture* plate_ = nullptr;
  std::vector<std::uint32_t> backdrop_;
  SdlSpriteQuadCache cache_;
};

TEST_F(SpriteQuadCacheTest, CopiedQuadsLookTheSameAsTheTrianglesAtEveryFractionTintAndClip) {
  const SDL_Color tints[] = {{255, 255, 255, 255}, {242, 84, 77, 255}, {77, 189, 97, 200}, {255, 255, 255, 90}};
  // Corners on and off whole pixels, past the left and top edges (where a cut toward zero is not a
  // floor), and the bottom right.
  const SDL_FRect places[] = {{10, 12, 43, 43},         {20.5f, 7.25f, 43.4f, 40.9f}, {-13.7f, -9.3f, 41, 44.6f},
                              {160.9f, 125.1f, 45, 39}, {60.99f, 80.01f, 86.5f, 43.2f}};
  const SDL_Rect clip{15, 20, 150, 110};
  int copied = 0;
  // The whole sprite, and a part of it drawn about 1:1 and enlarged, as glyphs are.
  const SDL_FRect parts[] = {{0, 0, 1, 1}, {0.125f, 0.25f, 0.5f, 0.5f}};
  for (SDL_Texture* texture : {noise_, plate_})
    for (const SDL_Color& tint : tints)
      for (const SDL_FRect& p : places)
        for (const SDL_Rect* c : {static_cast<const SDL_Rect*>(nullptr), &clip}) {
          const SDL_FRect& part = parts[(&p - places) % 2];
          const std::vector<Quad> quads{{texture, p.x, p.y, p.x + p.w, p.y + p.h, tint, part}};
          const std::int64_t before = cache_.draws();
          const auto with = Draw(quads, true, c);
          copied += cache_.draws() > before;
          EXPECT_TRUE(with == Draw(quads, false, c))
              << "at " << p.x << "," << p.y << " tint " << int(tint.r) << "," << int(tint.a) << (c ? " clipped" : "");
        }
  // Every case went through a copy in the frames after the first.
  EXPECT_EQ(copied, 2 * 4 * 5 * 2);
}

TEST_F(SpriteQuadCacheTest, OpaquePlainQuadsFilledAsRectanglesLookTheSame) {
  const std::vector<Quad> quads{{nullptr, -20.5f, -3.7f, 80.2f, 50.5f, {26, 43, 84, 255}},
                                {nullptr, 40.3f, 30.9f, 199.9f, 159.99f, {43, 33, 82, 255}},
                                {nullptr, 0, 0, 200, 40.2f, {0, 0, 0, 89}},
                                {plate_, 30.5f, 20.5f, 100.5f, 70.5f, {250, 158, 41, 255}},
                                {nullptr, 50.7f, 60.1f, 120.4f, 61.8f, {200, 10, 10, 255}}};
  const SDL_Rect clip{5, 5, 180, 140};
  EXPECT_TRUE(Draw(quads, true) == Draw(quads, false));
  EXPECT_TRUE(Draw(quads, true, &clip) == Draw(quads, false, &clip));
}

TEST_F(SpriteQuadCacheTest, CopiesAreMadeForWhatStaysAndGoWithTheirTexture) {
  // Drawn in one frame only: nothing is copied yet.
  Draw({{plate_, 10, 10, 60, 40, {242, 84, 77, 255}}}, true, nullptr, 1);
  EXPECT_EQ(cache_.copies(), 0u);
  // Growing every frame: still nothing.
  for (int f = 0; f < 5; ++f) Draw({{plate_, 10, 10, 61.0f + static_cast<float>(f), 40, {242, 84, 77, 255}}}, true, nullptr, 1);
  EXPECT_EQ(cache_.copies(), 0u);
  // The same size and tint in later frames, wherever it is: one copy per sprite, size and tint.
  for (int f = 0; f < 4; ++f) {
    const float y = 10.3f * static_cast<float>(f);
    Draw({{plate_, 10, y, 60, y + 30, {242, 84, 77, 255}},
          {plate_, 70, y, 120, y + 30, {242, 84, 77, 255}},
          {noise_, 130, y, 180, y + 30, {242, 84, 77, 255}},
          {plate_, 10, y + 50, 60, y + 80, {77, 189, 97, 255}}},
         true, nullptr, 1);
  }
  EXPECT_EQ(cache_.copies(), 3u);
  EXPECT_GT(cache_.copiedPixels(), 0);
  // A texture that goes takes its copies with it, and is no longer drawn through one.
  cache_.Forget(plate_);
  EXPECT_EQ(cache_.copies(), 1u);
  EXPECT_FALSE(cache_.Adopted(plate_));
  // Atlas pages that go take their copies, and sprites keep theirs.
  SDL_Texture* page = MakeTexture(32, 32, [](int x, int y) { return 0x7f000000u | static_cast<std::uint32_t>(x * y); });
  cache_.AdoptPage(page);
  for (int f = 0; f < 2; ++f) Draw({{page, 10, 10, 26, 26, {255, 255, 255, 255}, {0.25f, 0.25f, 0.5f, 0.5f}}}, true, nullptr, 1);
  EXPECT_EQ(cache_.copies(), 2u);
  cache_.ForgetPages();
  EXPECT_EQ(cache_.copies(), 1u);
  EXPECT_FALSE(cache_.Adopted(page));
  SDL_DestroyTexture(page);
  const std::int64_t before = cache_.draws();
  Draw({{plate_, 10, 10, 60, 40, {242, 84, 77, 255}}}, true, nullptr, 3);
  EXPECT_EQ(cache_.draws(), before);
  // Copies not drawn for a while go.
  for (int f = 0; f < 300; ++f) cache_.NextFrame();
  EXPECT_EQ(cache_.copies(), 0u);
  EXPECT_EQ(cache_.copiedPixels(), 0);
}

}  // namespace
}  // namespace vandrel::test
