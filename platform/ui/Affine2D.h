#pragma once

#include <algorithm>
#include <cmath>

#include "platform/core/Math.h"

namespace vandrel {

// A 2D affine map (x' = a x + c y + tx, y' = b x + d y + ty): how interface elements sit on the canvas.
struct Affine2D {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  [[nodiscard]] static constexpr Affine2D Translation(Vector2 t) { return {1, 0, 0, 1, t.x, t.y}; }
  // The x/y part of a transform's local placement: position, the in-plane part of the rotation, scale.
  [[nodiscard]] static Affine2D FromLocal(Vector3 position, Quaternion rotation, Vector3 scale) {
    Matrix4x4 m = Matrix4x4::TRS(position, rotation, scale);
    return {m.m[0][0], m.m[0][1], m.m[1][0], m.m[1][1], m.m[3][0], m.m[3][1]};
  }

  [[nodiscard]] constexpr Vector2 Apply(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  [[nodiscard]] constexpr Vector2 ApplyVector(Vector2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
  [[nodiscard]] constexpr float determinant() const { return a * d - b * c; }
  // Degenerate maps (an element scaled to zero) have no inverse: such elements are neither drawn nor hit.
  [[nodiscard]] bool invertible() const { return std::fabs(determinant()) > 1e-9f; }
  [[nodiscard]] Affine2D inverse() const {
    float det = determinant();
    if (std::fabs(det) <= 1e-9f) return {0, 0, 0, 0, 0, 0};
    float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
  }
  // Length scale of the map (1 for no scaling), used to size text drawn through it.
  [[nodiscard]] float uniformScale() const { return std::sqrt(std::fabs(determinant())); }
  // The axis-aligned box around a rectangle once mapped (its own corners when there is no rotation).
  [[nodiscard]] Rect Bounds(const Rect& r) const {
    const Vector2 corners[4] = {Apply({r.x, r.y}), Apply({r.x, r.y + r.height}), Apply({r.x + r.width, r.y + r.height}),
                                Apply({r.x + r.width, r.y})};
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const Vector2& p : corners) {
      minX = std::min(minX, p.x);
      maxX = std::max(maxX, p.x);
      minY = std::min(minY, p.y);
      maxY = std::max(maxY, p.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
  }
  // True when the map only scales and moves (no rotation, no shear): rectangles stay axis-aligned.
  [[nodiscard]] bool axisAligned() const { return std::fabs(b) < 1e-6f && std::fabs(c) < 1e-6f; }

  constexpr Affine2D operator*(const Affine2D& o) const {
    return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d, b * o.c + d * o.d, a * o.tx + c * o.ty + tx,
            b * o.tx + d * o.ty + ty};
  }
};

}  // namespace vandrel
