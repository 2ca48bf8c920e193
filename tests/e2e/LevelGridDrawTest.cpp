/*
 * Drags the level grid with a held finger and checks that the renderer's savings do not change a
 * single byte of the picture. The world is stepped to a point of the drag, then that same moment
 * is drawn with a saving on and with it off, and the pictures and draw counters are compared. The
 * savings are switched through static functions, so their state outlasts a test and has to be put
 * back.
 */
#include <gtest/gtest.h>

#include <memory>
#include <utility>

#include "menus/LevelSceneController.h"
#include "platform/core/Input.h"
#include "platform/render/PixelImage.h"
#include "platform/sdl/SdlGeometryBatch.h"
#include "platform/sdl/SdlHost.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/SdlSpriteQuadCache.h"
#include "play/MainController.h"
#include "play/PlayerController.h"
#include "scenes/GameScenes.h"
#include "scenes/LevelScene.h"
#include "services/GlobalHelper.h"
#include "support/WorldFixture.h"

namespace vandrel::test {
namespace {

// The level grid of a finished world while a finger drags it: the pages above and below the list's
// window and the world list beside it are on the canvas, but out of sight.
class LevelGridDraw : public WorldFixture {
 protected:
  // Run state and caches are reached through static calls, so what an earlier test in the same
  // process left there is cleared before the scenes are used.
  LevelGridDraw() {
    PlayerController::ResetRunState();
    GlobalHelper::coinsCache() = -1;
    GlobalHelper::playTimesCache() = -1;
    MainController::playTimeAccumulator() = 0;
    SdlHostOptions options;
    options.offscreen = true;
    options.audio = false;
    sdl_ = std::make_unique<SdlHost>(world(), options);
    RegisterGameScenes(world());
  }
  ~LevelGridDraw() override {
    // Draw leaves culling and reordering as its last call set them, so all switches go back on for
    // later tests.
    SdlGeometryBatch::SetCullingForTests(true);
    SdlGeometryBatch::SetReorderingForTests(true);
    SdlSpriteQuadCache::SetEnabledForTests(true);
    sdl_.reset();
    PlayerController::ResetRunState();
  }
  struct Drawn {
    PixelImage screen;
    int calls, triangles, culled;
  };
  Drawn Draw(bool savings) {
    SdlGeometryBatch::SetCullingForTests(savings);
    SdlGeometryBatch::SetReorderingForTests(savings);
    SdlRenderer& r = *sdl_->renderer();
    r.RenderFrame(world());
    auto image = r.ReadScreen(PixelRect{0, 0, r.width(), r.height()});
    // A failed read becomes an empty image. The tests assert that one picture of each pair is not
    // empty, so two failed reads cannot pass as equal.
    return {image ? *image : PixelImage{}, r.lastGeometryCalls(), r.lastCanvasTriangleCount(), r.lastCulledTriangles()};
  }

  PixelImage DrawCopies(bool on) {
    SdlSpriteQuadCache::SetEnabledForTests(on);
    SdlRenderer& r = *sdl_->renderer();
    r.RenderFrame(world());
    auto image = r.ReadScreen(PixelRect{0, 0, r.width(), r.height()});
    // Back on in either case, so a call with false does not leave the cache off for the frames
    // that follow.
    SdlSpriteQuadCache::SetEnabledForTests(true);
    return image ? *image : PixelImage{};
  }
  // Leaves the pointer pressed at finger_, so the caller drags just by moving finger_ and passing
  // it to MovePointer before each step.
  void StartDrag() {
    GlobalHelper::WriteLevelRecord(0, 1, 201, 0, true);
    world().LoadSceneNow(LevelScene::kName);
    Step();
    // Needs the controller's instance, hence the load and the step before it.
    LevelSceneController::instance->SwitchToPanel(1);
    Step(4);
    finger_ = {270, 300};
    world().input().PressPointer(finger_);
    Step();
  }

  std::unique_ptr<SdlHost> sdl_;
  Vector2 finger_;
};

TEST_F(LevelGridDraw, DragFramesLookTheSameWithUnseenTrianglesLeftOutAndCallsJoined) {
  ASSERT_TRUE(sdl_->ok());
  GlobalHelper::WriteLevelRecord(0, 1, 201, 0, true);
  world().LoadSceneNow(LevelScene::kName);
  Step();
  LevelSceneController::instance->SwitchToPanel(1);
  Step(4);
  Vector2 finger{270, 300};
  world().input().PressPointer(finger);
  Step();
  for (int frame = 0; frame < 48; ++frame) {
    // 24 frames of 17 take y from 300 to 708, and the next 24 bring it back to 300.
    finger.y += frame < 24 ? 17.0f : -17.0f;
    world().input().MovePointer(finger);
    Step();
    // Compares frames 3, 11, 19, 27, 35 and 43, three in each direction.
    if (frame % 8 != 3) continue;
    // No step between the two draws, or the list could move and the pictures differ for that
    // reason alone.
    const Drawn all = Draw(false);
    const Drawn seen = Draw(true);
    ASSERT_FALSE(all.screen.empty());
    EXPECT_TRUE(all.screen.rgba == seen.screen.rgba) << "frame " << frame;
    EXPECT_EQ(all.culled, 0);
    EXPECT_GT(seen.culled, all.triangles / 3) << "frame " << frame;
    // With 80 calls unjoined, at most 9 may remain, since 9 * 8 = 72 but 10 * 8 = 80.
    EXPECT_LT(seen.calls * 8, all.calls) << "frame " << frame;
  }
}

class LevelGridDrawSized : public LevelGridDraw, public ::testing::WithParamInterface<std::pair<int, int>> {};

// Portrait as on a phone, and a landscape screen whose game screen sits between bars.
TEST_P(LevelGridDrawSized, DragFramesLookTheSameWithTilesCopiedAtTheirSize) {
  // The base constructor has already built a host, so it is dropped and a new one made after the
  // screen size is set. The scenes registered there stay registered.
  sdl_.reset();
  world().settings().screenWidth = GetParam().first;
  world().settings().screenHeight = GetParam().second;
  SdlHostOptions options;
  options.offscreen = true;
  options.audio = false;
  sdl_ = std::make_unique<SdlHost>(world(), options);
  ASSERT_TRUE(sdl_->ok());
  if (GetParam().first > GetParam().second) {
    EXPECT_GT(sdl_->renderer()->screenRect().x, 0);
  }
  StartDrag();
  const SdlSpriteQuadCache& copies = sdl_->renderer()->spriteCopies();
  // Odd steps keep the tiles off whole pixels, so their corners fall on every fraction.
  for (int frame = 0; frame < 60; ++frame) {
    finger_.y += frame < 30 ? 13.37f : -13.37f;
    world().input().MovePointer(finger_);
    Step();
    if (frame % 6 != 5) continue;
    // draws() is read before and after the copied frame alone; the direct frame must come after
    // the second reading to stay out of the difference.
    const std::int64_t before = copies.draws();
    const PixelImage copied = DrawCopies(true);
    const std::int64_t drawn = copies.draws() - before;
    const PixelImage direct = DrawCopies(false);
    ASSERT_FALSE(direct.empty());
    EXPECT_TRUE(copied.rgba == direct.rgba) << "frame " << frame;
    // The tiles in sight; copies for the few colours and sizes of tiles and digits, not for frames.
    EXPECT_GE(drawn, 20) << "frame " << frame;
    // Read as it stands, not as a difference, so copies piling up from frame to frame would run
    // into the same limit.
    EXPECT_LE(copies.copies(), 96u) << "frame " << frame;
  }
}
INSTANTIATE_TEST_SUITE_P(Screens, LevelGridDrawSized,
                         ::testing::Values(std::pair{540, 960}, std::pair{1280, 720}));

}  // namespace
}  // namespace vandrel::test
