/*
 * Decides whether two world-space shapes overlap and works out the axis-aligned bounds that
 * enclose one. The functions keep no state, so each answer depends on its arguments alone. The box
 * tests project onto the box axes, which must be unit length and perpendicular for the distances
 * to come out right. The overlap tests share one small tolerance, which leans towards reporting
 * contact.
 */
#include "platform/physics/Overlap.h"

#include <cmath>

namespace vandrel {

namespace {
// Added to the allowed distance, so rounding does not part shapes that exactly touch, such as two
// spheres of radius 0.5 with centres 1 apart.
constexpr float kTouch = 1e-5f;
}

// Separating axes: the 3 + 3 face normals and the 9 edge cross products. The loops are unrolled
// (every pair of queued figures is tested each step); the arithmetic is as written.
bool Overlap::BoxBox(const WorldBox& a, const WorldBox& b) noexcept {
  float r[3][3];
  float absR[3][3];
#pragma GCC unroll 3
  for (int i = 0; i < 3; ++i)
#pragma GCC unroll 3
    for (int j = 0; j < 3; ++j) {
      r[i][j] = Vector3::Dot(a.axis[i], b.axis[j]);
      absR[i][j] = std::fabs(r[i][j]) + 1e-6f;  // keeps near-parallel edge axes from giving false gaps
    }
  Vector3 d = b.center - a.center;
  // The centre offset in a's own axes; with r, it lets the remaining tests work in a's frame.
  const float t[3] = {Vector3::Dot(d, a.axis[0]), Vector3::Dot(d, a.axis[1]), Vector3::Dot(d, a.axis[2])};
  const float ea[3] = {a.half.x, a.half.y, a.half.z};
  const float eb[3] = {b.half.x, b.half.y, b.half.z};

#pragma GCC unroll 3
  for (int i = 0; i < 3; ++i) {
    float rb = eb[0] * absR[i][0] + eb[1] * absR[i][1] + eb[2] * absR[i][2];
    if (std::fabs(t[i]) > ea[i] + rb + kTouch) return false;
  }
#pragma GCC unroll 3
  for (int j = 0; j < 3; ++j) {
    float ra = ea[0] * absR[0][j] + ea[1] * absR[1][j] + ea[2] * absR[2][j];
    float proj = t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j];
    if (std::fabs(proj) > ra + eb[j] + kTouch) return false;
  }
#pragma GCC unroll 3
  for (int i = 0; i < 3; ++i) {
    int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
#pragma GCC unroll 3
    for (int j = 0; j < 3; ++j) {
      int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
      // The axis is a.axis[i] × b.axis[j], left unnormalised because its length scales both the
      // radii and the projection. For i = j = 0, proj is t[2] * r[1][0] - t[1] * r[2][0].
      float ra = ea[i1] * absR[i2][j] + ea[i2] * absR[i1][j];
      float rb = eb[j1] * absR[i][j2] + eb[j2] * absR[i][j1];
      float proj = t[i2] * r[i1][j] - t[i1] * r[i2][j];
      if (std::fabs(proj) > ra + rb + kTouch) return false;
    }
  }
  return true;
}

bool Overlap::BoxSphere(const WorldBox& box, const WorldSphere& s) noexcept {
  Vector3 d = s.center - box.center;
  const float e[3] = {box.half.x, box.half.y, box.half.z};
  float dist2 = 0;
  // Sums only the excess beyond each face, so a centre inside the box gives 0. With half sizes of
  // 1 and a centre at (1.3, 0.5, 1.4) in box axes, dist2 is 0.09 + 0.16 = 0.25, which a radius of
  // 0.5 just reaches.
  for (int i = 0; i < 3; ++i) {
    float p = Vector3::Dot(d, box.axis[i]);
    float outside = std::fabs(p) - e[i];
    if (outside > 0) dist2 += outside * outside;
  }
  float r = s.radius + kTouch;
  return dist2 <= r * r;
}

bool Overlap::SphereSphere(const WorldSphere& a, const WorldSphere& b) noexcept {
  float r = a.radius + b.radius + kTouch;
  return (a.center - b.center).sqrMagnitude() <= r * r;
}

// Each half edge adds its absolute reach along every world axis. A box with half sizes of 1 turned
// 45° about y reaches about 0.707 + 0.707 = 1.414 along x.
WorldBounds Overlap::BoundsOf(const WorldBox& b) noexcept {
  Vector3 ext;
  for (int i = 0; i < 3; ++i) {
    const float h = i == 0 ? b.half.x : (i == 1 ? b.half.y : b.half.z);
    ext.x += std::fabs(b.axis[i].x) * h;
    ext.y += std::fabs(b.axis[i].y) * h;
    ext.z += std::fabs(b.axis[i].z) * h;
  }
  return {b.center - ext, b.center + ext};
}

WorldBounds Overlap::BoundsOf(const WorldSphere& s) noexcept {
  Vector3 ext(s.radius, s.radius, s.radius);
  return {s.center - ext, s.center + ext};
}

}  // namespace vandrel
