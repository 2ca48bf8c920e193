#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/core/Object.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/PerlinNoise.h"
#include "support/WorldFixture.h"

namespace vandrel {
namespace {

TEST(Mesh, VerticesAreReplacedWholeAndNormalsFollowTheSurface) {
  auto plane = Mesh::CreatePlane(4, 4, 4, 4);
  ASSERT_EQ(plane->vertexCount(), 25);
  ASSERT_EQ(plane->triangleCount(), 32);
  plane->RecalculateNormals();
  for (const Vector3& n : plane->normals()) EXPECT_EQ(n, Vector3::up());

  // Tilt the surface: height = x, a slope of 45 degrees, so every normal leans back against +x.
  std::vector<Vector3> v = plane->vertices();
  for (Vector3& p : v) p.y = p.x;
  auto before = plane->version();
  ASSERT_TRUE(plane->SetVertices(v));
  EXPECT_GT(plane->version(), before);
  plane->RecalculateNormals();
  const float k = std::sqrt(0.5f);
  for (const Vector3& n : plane->normals()) EXPECT_EQ(n, (Vector3{-k, k, 0}));
  EXPECT_EQ(plane->vertices()[7].y, plane->vertices()[7].x);

  // Too few vertices for the triangles: refused, the mesh keeps its own.
  test::LogCapture logs;
  EXPECT_FALSE(plane->SetVertices({{0, 0, 0}}));
  EXPECT_EQ(plane->vertexCount(), 25);
  EXPECT_FALSE(plane->SetTriangles({0, 1}));
  EXPECT_FALSE(plane->SetTriangles({0, 1, 99}));
  EXPECT_EQ(plane->triangleCount(), 32);
}

TEST(Mesh, AFillWaitsForTheFirstReadAndTheNewestWins) {
  auto plane = Mesh::CreatePlane(2, 2, 2, 2);
  const std::vector<Vector3> flat = plane->vertices();
  int fills = 0;
  auto raiseTo = [&fills](float h) {
    return [&fills, h](std::vector<Vector3>& v) {
      ++fills;
      for (Vector3& p : v) p.y = h + p.x;
    };
  };
  const auto before = plane->version();
  plane->SetVerticesWhenRead(raiseTo(1));
  plane->SetVerticesWhenRead(raiseTo(2));
  EXPECT_GT(plane->version(), before);  // a renderer's cache sees the change at once
  EXPECT_EQ(fills, 0);
  EXPECT_EQ(plane->vertexCount(), 9);
  EXPECT_EQ(plane->vertices()[4].y, 2.0f);
  EXPECT_EQ(fills, 1);
  (void)plane->vertices();
  EXPECT_EQ(fills, 1);
  // The normals follow the filled surface: height = 2 + x leans every normal back against +x.
  const float k = std::sqrt(0.5f);
  for (const Vector3& n : plane->normals()) EXPECT_EQ(n, (Vector3{-k, k, 0}));

  // Normals asked for before new vertices are those of the vertices they were asked on.
  plane->RecalculateNormals();
  ASSERT_TRUE(plane->SetVertices(flat));
  for (const Vector3& n : plane->normals()) EXPECT_EQ(n, (Vector3{-k, k, 0}));
  plane->SetVerticesWhenRead(raiseTo(5));
  ASSERT_TRUE(plane->SetVertices(flat));  // an explicit set drops a fill nobody read
  EXPECT_EQ(plane->vertices(), flat);
  EXPECT_EQ(fills, 2);  // the normals of the fill were due, so it ran once for them
}

class MeshComponentsTest : public test::WorldFixture {};

TEST_F(MeshComponentsTest, OwnMeshesAndMaterialsLeaveTheSharedOnesAlone) {
  auto shared = Mesh::CreateBox({1, 1, 1});
  auto material = std::make_shared<Material>("Water", Color::blue());
  Object* a = Object::Create("a");
  auto* filter = a->AddComponent<MeshFilter>();
  filter->SetSharedMesh(shared);
  auto* renderer = a->AddComponent<MeshRenderer>();
  renderer->SetSharedMaterial(material);
  Object* b = Object::Instantiate(*a);

  const auto& own = filter->mesh();
  EXPECT_NE(own, shared);
  EXPECT_EQ(filter->mesh(), own);  // the same instance from now on
  std::vector<Vector3> moved = own->vertices();
  moved[0].y += 3;
  ASSERT_TRUE(own->SetVertices(moved));
  EXPECT_NE(shared->vertices()[0].y, moved[0].y);
  EXPECT_EQ(b->GetComponent<MeshFilter>()->sharedMesh(), shared);

  renderer->material()->color = Color::red();
  EXPECT_EQ(material->color, Color::blue());
  EXPECT_EQ(renderer->material()->name, "Water (Instance)");
  EXPECT_EQ(b->GetComponent<MeshRenderer>()->sharedMaterial()->color, Color::blue());
}

TEST(PerlinNoise, SmoothDeterministicAndAroundZeroToOne) {
  float lo = 1, hi = 0;
  double sum = 0;
  int n = 0;
  for (float x = -20; x < 20; x += 0.173f) {
    for (float y = -3; y < 3; y += 0.291f) {
      float v = PerlinNoise(x, y);
      lo = std::min(lo, v);
      hi = std::max(hi, v);
      sum += v;
      ++n;
      EXPECT_EQ(v, PerlinNoise(x, y));
      EXPECT_LT(std::fabs(PerlinNoise(x + 0.001f, y) - v), 0.01f);  // no jumps
    }
  }
  EXPECT_GE(lo, 0.0f);
  EXPECT_LE(hi, 1.0f);
  EXPECT_LT(lo, 0.3f);  // it does spread out, not a constant
  EXPECT_GT(hi, 0.7f);
  EXPECT_NEAR(sum / n, 0.5, 0.05);
  EXPECT_FLOAT_EQ(PerlinNoise(3, 7), 0.5f);
  EXPECT_FLOAT_EQ(PerlinNoise(NAN, 1), 0.5f);
}

}  // namespace
}  // namespace vandrel
