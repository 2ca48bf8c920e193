/*
 * Compares what the geometry batch draws, pixel by pixel, with a plainer way of drawing the same
 * triangles. Tests collect triangles in a list, and Draw runs them through a fresh batch with
 * culling and reordering switched on or off. It returns the picture, while the observer's record
 * of calls and the culled count stay in the fixture until the next Draw. Checks of calls_ and
 * culled_ therefore speak of the latest Draw only. The depth sort is tested apart from this,
 * against a stable sort of the same depths.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

#include "platform/sdl/SdlDepthOrder.h"
#include "platform/sdl/SdlGeometryBatch.h"

namespace vandrel::test {
namespace {

// A software renderer on a 100 x 100 surface, as the off-screen game draws, and what went to SDL.
class GeometryBatchTest : public ::testing::Test {
 protected:
  static constexpr int kSize = 100;

  GeometryBatchTest() {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, kSize, kSize, 32, SDL_PIXELFORMAT_RGBA32);
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    // Copies the vertices, because the pointer is only known to be good during the call.
    observer_ = [this](SDL_Texture* t, const SDL_Vertex* v, int n) { calls_.push_back({t, std::vector<SDL_Vertex>(v, v + n)}); };
    for (auto* tex : {&texA_, &texB_}) {
      *tex = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, 4, 4);
      std::vector<std::uint32_t> px(16);
      // The texels differ from one another and nearly all have an alpha below 255, so two textured
      // shapes drawn in the wrong order change the picture.
      for (std::size_t i = 0; i < px.size(); ++i) px[i] = (tex == &texA_ ? 0x80ff2010u : 0xff10e0ffu) ^ (i * 0x01030507u);
      SDL_UpdateTexture(*tex, nullptr, px.data(), 16);
      SDL_SetTextureBlendMode(*tex, SDL_BLENDMODE_BLEND);
    }
  }
  // The culling and reordering switches are static and would carry over into the next test, so
  // both go back on. Textures go before the renderer, which would free them itself, and the
  // surface goes last because the renderer draws into it.
  ~GeometryBatchTest() override {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SdlGeometryBatch::SetCullingForTests(true);
    SdlGeometryBatch::SetReorderingForTests(true);
    SDL_DestroyTexture(texA_);
    SDL_DestroyTexture(texB_);
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(surface_);
  }

  struct Tri {
    SDL_Texture* texture;
    SDL_Vertex v[3];
    // Set on the last triangle of an item; Draw then calls EndItem after adding it.
    bool endsItem = false;
    // Not owned: the rectangle must outlive the Draw call. Null means no clip.
    const SDL_Rect* clip = nullptr;
  };
  static SDL_Vertex V(float x, float y, SDL_Color c = {200, 60, 30, 255}, float u = 0, float w = 0) {
    return SDL_Vertex{{x, y}, c, {u, w}};
  }
  // A rectangle as two triangles that share its diagonal, one item.
  static void Rect(std::vector<Tri>& out, SDL_Texture* t, float x0, float y0, float x1, float y1,
                   SDL_Color c = {200, 60, 30, 255}) {
    out.push_back({t, {V(x0, y1, c, 0, 1), V(x0, y0, c, 0, 0), V(x1, y0, c, 1, 0)}});
    out.push_back({t, {V(x0, y1, c, 0, 1), V(x1, y0, c, 1, 0), V(x1, y1, c, 1, 1)}, true});
  }

  // Draws `tris` over a fixed backdrop; returns the surface's pixels.
  std::vector<std::uint32_t> Draw(const std::vector<Tri>& tris, bool cull, bool reorder) {
    SdlGeometryBatch::SetCullingForTests(cull);
    SdlGeometryBatch::SetReorderingForTests(reorder);
    SDL_RenderSetClipRect(renderer_, nullptr);
    // With blending off the fill replaces every pixel, alpha included, so nothing of an earlier
    // Draw shows through.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 20, 40, 90, 255);
    SDL_RenderFillRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    calls_.clear();
    {
      SdlGeometryBatch batch(renderer_, &observer_, SDL_Rect{0, 0, kSize, kSize}, true);
      for (const Tri& t : tris) {
        // Set for each triangle, null too, so that a clip does not reach the triangles after it.
        batch.SetClip(t.clip);
        batch.Add(t.texture, t.v[0], t.v[1], t.v[2]);
        if (t.endsItem) batch.EndItem();
      }
      batch.Flush();
      // Read after Flush, when all triangles have been handled, and before the batch goes out of
      // scope.
      culled_ = batch.culled();
    }
    // SDL queues its drawing; without this flush the surface could still lack the last calls.
    SDL_RenderFlush(renderer_);
    const auto* p = static_cast<const std::uint32_t*>(surface_->pixels);
    // Reads the surface as one block, which holds because a row of 100 four-byte pixels needs no
    // padding.
    return {p, p + kSize * kSize};
  }

  struct Call {
    SDL_Texture* texture;
    std::vector<SDL_Vertex> vertices;
  };
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texA_ = nullptr;
  SDL_Texture* texB_ = nullptr;
  SdlGeometryBatch::Observer observer_;
  std::vector<Call> calls_;
  int culled_ = 0;
};

TEST(DepthOrder, FarthestFirstAndEqualDepthsInTheOrderCollected) {
  std::mt19937 rng(11);
  const float inf = std::numeric_limits<float>::infinity();
  // Covers the empty list, a single entry and sizes from a handful to many thousands.
  for (std::size_t n : {0u, 1u, 2u, 7u, 300u, 20000u}) {
    std::vector<float> depth(n);
    for (std::size_t i = 0; i < n; ++i) {
      switch (rng() % 4) {
        case 0: depth[i] = static_cast<float>(rng() % 5) + 0.5f; break;  // many ties
        case 1: depth[i] = std::ldexp(static_cast<float>(rng() % 1000 + 1), static_cast<int>(rng() % 60) - 30); break;
        case 2: depth[i] = 1e-4f + static_cast<float>(rng() % 100) * 1e-6f; break;  // at the near plane
        // Mostly close to the largest finite float, now and then infinity, which has to sort
        // before it.
        default: depth[i] = rng() % 50 == 0 ? inf : 3e38f; break;
      }
    }
    std::vector<std::uint32_t> keys(n), order, spare;
    // The result is compared index by index, so two different depths must not share a key: depths
    // a millionth apart near 0.0001 would otherwise come out in collected order.
    for (std::size_t i = 0; i < n; ++i) keys[i] = DepthKey(depth[i]);
    SortBackToFront(keys, order, spare);
    std::vector<std::uint32_t> expected(n);
    for (std::size_t i = 0; i < n; ++i) expected[i] = static_cast<std::uint32_t>(i);
    // The stable sort keeps equal depths in index order, which is the order the key sort has to
    // match.
    std::stable_sort(expected.begin(), expected.end(), [&](std::uint32_t a, std::uint32_t b) { return depth[a] > depth[b]; });
    EXPECT_EQ(order, expected) << n << " triangles";
  }
}

TEST_F(GeometryBatchTest, LeavesOutOnlyTrianglesThatLightNoPixel) {
  const SDL_Rect clip{20, 20, 40, 40};
  struct Case {
    const char* what;
    float x0, y0, x1, y1;
    const SDL_Rect* clip;
    bool culled;
  };
  // The cases fix a margin around the visible area. A right edge at -0.4 is kept though it lies
  // off screen, while -1.5 is dropped; with the clip ending at x = 60, a shape starting at 60.5 is
  // kept.
  const Case cases[] = {
      {"left of the screen", -30, 10, -1.5f, 40, nullptr, true},
      {"a hair off the left edge", -30, 10, -0.4f, 40, nullptr, false},
      {"just inside the left edge", -30, 10, 0.6f, 40, nullptr, false},
      {"below the screen", 10, 101.5f, 50, 140, nullptr, true},
      {"touching the bottom edge", 10, 99.7f, 50, 140, nullptr, false},
      {"right of the screen", 102, 10, 130, 50, nullptr, true},
      {"wider than the screen", -500, -500, 600, 600, nullptr, false},
      {"on screen, outside the clip", 70, 70, 90, 90, &clip, true},
      {"across the clip's edge", 55, 55, 90, 90, &clip, false},
      {"beside the clip, inside its margin", 60.5f, 30, 80, 50, &clip, false},
  };
  for (const Case& c : cases) {
    std::vector<Tri> tris;
    for (SDL_Texture* t : {static_cast<SDL_Texture*>(nullptr), texA_}) {
      // Slanted too: not every pair of triangles is a rectangle.
      tris.push_back({t, {V(c.x0, c.y0), V(c.x1, c.y0 + 3), V(c.x0 + 2, c.y1)}, true, c.clip});
      Rect(tris, t, c.x0, c.y0, c.x1, c.y1);
      // Rect leaves the clip null, so it is filled in afterwards.
      for (Tri& tri : tris) tri.clip = c.clip;
    }
    const auto all = Draw(tris, false, false);
    const auto some = Draw(tris, true, false);
    // Two passes, without and with a texture, each add one slanted triangle and two halves of a
    // rectangle: six in all, and either all or none are dropped.
    EXPECT_EQ(culled_, c.culled ? 6 : 0) << c.what;
    EXPECT_TRUE(all == some) << c.what;
  }
}

TEST_F(GeometryBatchTest, LeftOutTrianglesBetweenHalvesOfARectangleStillKeepThemApart) {
  // One rectangle drawn as two triangles with an unseen one between them, in one call: SDL draws the
  // halves one by one, and must go on doing so when the unseen one is left out.
  for (SDL_Texture* t : {static_cast<SDL_Texture*>(nullptr), texA_}) {
    std::vector<Tri> tris;
    Rect(tris, t, 10.3f, 10.6f, 70.8f, 50.2f);
    // Goes in at index 1, between the halves. Neither it nor the first half ends the item, so all
    // three stay in one call.
    tris.insert(tris.begin() + 1, Tri{t, {V(-50, -50), V(-40, -50), V(-50, -40)}});
    const auto all = Draw(tris, false, false);
    const auto some = Draw(tris, true, false);
    EXPECT_EQ(culled_, 1);
    EXPECT_TRUE(all == some);
    ASSERT_EQ(calls_.size(), 1u);
    const auto& v = calls_[0].vertices;
    // Goes through neighbouring triples of vertices; no two may look like halves of one rectangle
    // to SDL.
    for (std::size_t i = 3; i + 2 < v.size(); i += 3) EXPECT_FALSE(SdlGeometryBatch::MayPair(&v[i - 3], &v[i]));
  }
}

TEST_F(GeometryBatchTest, RunsJoinAnEarlierCallOfTheirTextureOnlyPastWhatTheyDoNotTouch) {
  std::vector<Tri> tris;
  Rect(tris, texA_, 5, 5, 30, 30);        // A1
  Rect(tris, texB_, 10, 10, 25, 25);      // B1 on A1
  Rect(tris, texA_, 40, 5, 65, 30);       // A2 beside: joins A1's call
  Rect(tris, texB_, 45, 10, 60, 25);      // B2 on A2: joins B1's call
  Rect(tris, nullptr, 70, 5, 95, 30);     // a plain fill beside them
  Rect(tris, texA_, 20, 20, 50, 50);      // A3 over B1 and B2: after them
  Rect(tris, texA_, 40.5f, 60, 80, 90);   // A4, clear of everything since A3: joins A3
  const auto plain = Draw(tris, true, false);
  // Seven rectangles give six calls even without reordering, since A3 and A4 follow each other
  // with the same texture.
  EXPECT_EQ(calls_.size(), 6u);
  const auto joined = Draw(tris, true, true);
  EXPECT_TRUE(plain == joined);
  ASSERT_EQ(calls_.size(), 4u);
  // Six vertices make a rectangle, so 12 stands for two joined ones: A1 with A2, B1 with B2, and
  // A3 with A4.
  const std::vector<std::pair<SDL_Texture*, std::size_t>> expected = {
      {texA_, 12}, {texB_, 12}, {nullptr, 6}, {texA_, 12}};
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(calls_[i].texture, expected[i].first) << "call " << i;
    EXPECT_EQ(calls_[i].vertices.size(), expected[i].second) << "call " << i;
  }
}

TEST_F(GeometryBatchTest, JoinedRunsNeverMeetAsOneRectangleAndClipsStayWithTheirRuns) {
  // The two halves of one rectangle in calls that were apart, then the same texture under a clip.
  const SDL_Rect clip{0, 0, 50, 100};
  std::vector<Tri> tris;
  Rect(tris, texA_, 10, 10, 40, 40);
  tris.insert(tris.begin() + 1, Tri{texB_, {V(60, 60), V(90, 60), V(60, 90)}, true});
  // Makes the first half an item of its own. With the other texture's triangle behind it, the
  // halves start out in separate calls.
  tris[0].endsItem = true;
  Rect(tris, texA_, 30, 50, 70, 80);
  // Only the last rectangle, the two triangles at the end, gets the clip.
  for (std::size_t i = tris.size() - 2; i < tris.size(); ++i) tris[i].clip = &clip;
  const auto plain = Draw(tris, true, false);
  // First half, the other texture, second half, clipped rectangle. The last two share a texture
  // but not a clip, so they stay apart; with joining, only the halves meet and three calls remain.
  EXPECT_EQ(calls_.size(), 4u);
  const auto joined = Draw(tris, true, true);
  EXPECT_TRUE(plain == joined);
  ASSERT_EQ(calls_.size(), 3u);
  ASSERT_EQ(calls_[0].texture, texA_);
  ASSERT_EQ(calls_[0].vertices.size(), 9u);  // a half, an unseen triangle, the other half
  EXPECT_FALSE(SdlGeometryBatch::MayPair(&calls_[0].vertices[0], &calls_[0].vertices[3]));
  EXPECT_FALSE(SdlGeometryBatch::MayPair(&calls_[0].vertices[3], &calls_[0].vertices[6]));
  // Column 55 of row 70 lies inside the rectangle but right of the clip's edge at 50, so it must
  // equal a bare backdrop pixel, taken here from column 5 of row 95.
  EXPECT_EQ(joined[70 * kSize + 55], plain[95 * kSize + 5]) << "the clipped rectangle ends at the clip";
}

TEST_F(GeometryBatchTest, OpaquePlainColourLooksAsBlendedWhateverTheShapes) {
  // Opaque stretches skip the blend; what SDL draws with the blend is the picture to match: quads,
  // slanted and broken shapes, colour gradients, see-through pieces and rectangles in halves.
  std::mt19937 rng(3);
  // Reaches 10 pixels past each side, so some shapes cross the surface's edge or miss it.
  std::uniform_real_distribution<float> pos(-10, 110);
  auto colour = [&](bool opaque) {
    // The remainder is at most 254, so a see-through colour never turns out opaque by chance.
    return SDL_Color{static_cast<Uint8>(rng()), static_cast<Uint8>(rng()), static_cast<Uint8>(rng()),
                     opaque ? Uint8{255} : static_cast<Uint8>(rng() % 255)};
  };
  for (int round = 0; round < 40; ++round) {
    std::vector<Tri> tris;
    for (int k = 0; k < 12; ++k) {
      const bool opaque = rng() % 4 != 0;
      const SDL_Color c = colour(opaque);
      float x0 = pos(rng), x1 = pos(rng), y0 = pos(rng), y1 = pos(rng);
      // Ordered corners keep the rectangles from being turned inside out; the slanted triangles
      // get their variety from a free third corner.
      if (x0 > x1) std::swap(x0, x1);
      if (y0 > y1) std::swap(y0, y1);
      switch (rng() % 3) {
        case 0: Rect(tris, nullptr, x0, y0, x1, y1, c); break;
        case 1: tris.push_back({nullptr, {V(x0, y0, c), V(x1, y1, colour(opaque)), V(pos(rng), pos(rng), c)}, true}); break;
        default:  // the second half of the last rectangle again, in another colour
          // Adds nothing while fewer than two triangles have been collected.
          if (tris.size() >= 2) {
            Tri t = tris[tris.size() - 1];
            for (SDL_Vertex& v : t.v) v.color = c;
            tris.push_back(t);
          }
      }
    }
    std::vector<std::uint32_t> expected;
    {
      // The same backdrop as in Draw; the two must stay alike or every round fails.
      SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
      SDL_SetRenderDrawColor(renderer_, 20, 40, 90, 255);
      SDL_RenderFillRect(renderer_, nullptr);
      // Without a texture SDL takes the renderer's own blend mode, so blending has to be back on
      // before the geometry is drawn.
      SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
      std::vector<SDL_Vertex> all;
      for (const Tri& t : tris) all.insert(all.end(), t.v, t.v + 3);
      // The reference goes to SDL in a single call, past the batch.
      SDL_RenderGeometry(renderer_, nullptr, all.data(), static_cast<int>(all.size()), nullptr, 0);
      SDL_RenderFlush(renderer_);
      const auto* p = static_cast<const std::uint32_t*>(surface_->pixels);
      expected.assign(p, p + kSize * kSize);
    }
    // First with culling and reordering off, then with both on, so a failure in the second check
    // alone points to those two.
    EXPECT_TRUE(Draw(tris, false, false) == expected) << "round " << round;
    EXPECT_TRUE(Draw(tris, true, true) == expected) << "round " << round;
  }
}

}  // namespace
}  // namespace vandrel::test
