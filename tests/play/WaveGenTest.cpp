/*
 * Drives a plane mesh through the wave component frame by frame and compares its vertices with a
 * copy taken before the first frame. The component keeps its own base vertices and computes every
 * height from them, so the tests check both the moving mesh and that unchanged base. Switching the
 * waves off, resetting them and switching them on again all go through the public wavesEnabled
 * flag and ResetWaves.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Time.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/PerlinNoise.h"
#include "play/WaveGen.h"
#include "support/WorldFixture.h"

namespace vandrel {
namespace {

class WaveGenTest : public test::WorldFixture {
 protected:
  // The flag is set before any frame runs, so a surface made with false never sees an enabled
  // frame.
  WaveGen* MakeSurface(bool enabled = true) {
    Object* water = Object::Create("Water");
    water->AddComponent<MeshFilter>()->SetSharedMesh(Mesh::CreatePlane(4, 4, 4, 4));
    WaveGen* wave = water->AddComponent<WaveGen>();
    wave->wavesEnabled = enabled;
    return wave;
  }
  // Returns a copy, so a result taken earlier keeps its values while the mesh goes on moving.
  static std::vector<Vector3> Vertices(WaveGen* w) { return w->GetComponent<MeshFilter>()->mesh()->vertices(); }
};

TEST_F(WaveGenTest, HeightsFollowTheSineAndNoiseAndMoveFromFrameToFrame) {
  WaveGen* wave = MakeSurface();
  wave->waveScale = 0.3f;
  wave->waveSpeed = 2.0f;
  wave->noiseStrength = 0.5f;
  wave->noiseWalk = 1.5f;
  const std::vector<Vector3> base = Vertices(wave);
  Step(3);
  ASSERT_EQ(wave->baseVertices.size(), base.size());
  // Read after the last of the three frames and before another, so it is the time that frame's
  // heights were computed from.
  const float t = Time::time();
  const std::vector<Vector3> now = Vertices(wave);
  ASSERT_EQ(now.size(), base.size());
  for (size_t i = 0; i < base.size(); ++i) {
    const Vector3 v = base[i];
    // The expected height, from the base vertex and not the moved one: 2.0 is waveSpeed, 0.3
    // waveScale, 1.5 noiseWalk and 0.5 noiseStrength, as set above. The sine part therefore stays
    // within 0.3 either way.
    const float h = std::sin(t * 2.0f + v.x + v.y + v.z) * 0.3f + PerlinNoise(v.x + 1.5f, v.y + std::sin(t * 0.1f)) * 0.5f;
    EXPECT_FLOAT_EQ(now[i].x, v.x);
    EXPECT_FLOAT_EQ(now[i].z, v.z);
    EXPECT_NEAR(now[i].y, v.y + h, 1e-5f);
  }
  Step(10);
  const std::vector<Vector3> later = Vertices(wave);
  int moved = 0;
  // Only more than half must move, since a vertex near a crest or trough can have almost the same
  // height in both samples.
  for (size_t i = 0; i < base.size(); ++i) moved += std::fabs(later[i].y - now[i].y) > 1e-4f ? 1 : 0;
  EXPECT_GT(moved, static_cast<int>(base.size()) / 2);
  // The base stays the mesh as it was: heights never pile up.
  EXPECT_EQ(wave->baseVertices, base);
  // Normals follow the moved surface.
  const Mesh& surface = *wave->GetComponent<MeshFilter>()->mesh();
  // A second mesh with the same vertices and triangles gets fresh normals; stale ones on the
  // surface would differ from these.
  Mesh expected;
  expected.SetVertices(surface.vertices());
  expected.SetTriangles(surface.triangles());
  expected.RecalculateNormals();
  ASSERT_EQ(surface.normals().size(), expected.normals().size());
  for (size_t i = 0; i < expected.normals().size(); ++i) EXPECT_EQ(surface.normals()[i], expected.normals()[i]);
}

TEST_F(WaveGenTest, DisabledFromTheStartLeavesTheMeshAndTakesNoBase) {
  WaveGen* wave = MakeSurface(false);
  const std::vector<Vector3> base = Vertices(wave);
  Step(5);
  EXPECT_TRUE(wave->baseVertices.empty());
  EXPECT_EQ(Vertices(wave), base);
}

TEST_F(WaveGenTest, ResetShowsTheBaseAgainAndWavesResumeFromIt) {
  WaveGen* wave = MakeSurface();
  const std::vector<Vector3> base = Vertices(wave);
  Step(4);
  ASSERT_NE(Vertices(wave), base);
  wave->ResetWaves();
  EXPECT_FALSE(wave->wavesEnabled);
  // Checked before any frame, so the reset itself must write the base back; the two frames after
  // it show that nothing moves it again.
  EXPECT_EQ(Vertices(wave), base);
  Step(2);
  EXPECT_EQ(Vertices(wave), base);
  wave->wavesEnabled = true;
  Step();
  EXPECT_NE(Vertices(wave), base);
  EXPECT_EQ(wave->baseVertices, base);
}

}  // namespace
}  // namespace vandrel
