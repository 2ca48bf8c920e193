/*
 * Builds, combines and applies rotations and 4x4 matrices for the types declared in the header.
 * Angles come in and go out in degrees and are turned into radians only around the trigonometric
 * calls. Euler and eulerAngles share one axis order, and ToMatrix and TRS share one rotation
 * formula, so each pair has to change together. Degenerate input such as a zero axis, a zero
 * quaternion or a singular matrix gives the identity instead of NaN.
 */
#include "platform/core/Math.h"

namespace vandrel {

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
  Vector3 n = axis.normalized();
  // normalized() returns exactly zero for an axis of length 1e-5 or less, so this catches tiny
  // axes as well.
  if (n.sqrMagnitude() == 0.0f) return identity();
  // A quaternion stores half the angle: 90 degrees about y gives y = sin 45 = 0.707 and w = cos 45
  // = 0.707.
  float half = degrees * Mathf::Deg2Rad * 0.5f;
  float s = std::sin(half);
  return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quaternion Quaternion::Euler(float x, float y, float z) {
  Quaternion qx = AngleAxis(x, Vector3::right());
  Quaternion qy = AngleAxis(y, Vector3::up());
  Quaternion qz = AngleAxis(z, Vector3::forward());
  // The rightmost factor acts first. eulerAngles takes its angles out of this same order, so
  // reordering the product here breaks the round trip.
  return qy * qx * qz;
}

Quaternion Quaternion::normalized() const {
  float n = std::sqrt(x * x + y * y + z * z + w * w);
  if (n < 1e-12f) return identity();
  return {x / n, y / n, z / n, w / n};
}

Vector3 Quaternion::operator*(Vector3 v) const {
  // v' = v + 2w(q x v) + 2 q x (q x v)
  Vector3 q{x, y, z};
  // The factor 2 is already in t, which is why the last term below is a plain Cross(q, t). The
  // formula holds for unit quaternions only, and nothing here normalises.
  Vector3 t = Vector3::Cross(q, v) * 2.0f;
  return v + t * w + Vector3::Cross(q, t);
}

namespace {
// Fills r as r[row][col], the reverse of Matrix4x4's index order. The quaternion must have unit
// length, or the result also scales.
void ToMatrix(const Quaternion& q, float r[3][3]) {
  float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
  float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
  float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
  r[0][0] = 1 - 2 * (yy + zz); r[0][1] = 2 * (xy - wz);     r[0][2] = 2 * (xz + wy);
  r[1][0] = 2 * (xy + wz);     r[1][1] = 1 - 2 * (xx + zz); r[1][2] = 2 * (yz - wx);
  r[2][0] = 2 * (xz - wy);     r[2][1] = 2 * (yz + wx);     r[2][2] = 1 - 2 * (xx + yy);
}

float Wrap360(float deg) {
  float d = std::fmod(deg, 360.0f);
  if (d < 0) d += 360.0f;
  // Adding 360 to a tiny negative angle can round to 360 itself, so values within 1e-4 of a full
  // turn become 0. For example, -90 gives 270 and -0.00001 gives 0.
  if (d >= 360.0f - 1e-4f) d = 0.0f;
  return d;
}
}  // namespace

Vector3 Quaternion::eulerAngles() const {
  float r[3][3];
  ToMatrix(normalized(), r);
  // R = Ry * Rx * Rz, so r[1][2] = -sin(x).
  float sx = Mathf::Clamp(-r[1][2], -1.0f, 1.0f);
  // Rounding can push the matrix element just past 1, where asin would return NaN; the clamp above
  // prevents that.
  float ex = std::asin(sx);
  float ey, ez;
  // The limit lies at about 89.74 degrees of pitch. Beyond it cos(x) is nearly zero, so both atan2
  // calls would work on rounding noise.
  if (std::fabs(sx) < 0.99999f) {
    ey = std::atan2(r[0][2], r[2][2]);
    ez = std::atan2(r[1][0], r[1][1]);
  } else {
    // Gimbal lock: put the whole turn into y.
    ez = 0.0f;
    // With z taken as 0, r[0][0] is cos(y) and r[2][0] is -sin(y), neither of which depends on x.
    ey = std::atan2(-r[2][0], r[0][0]);
  }
  return {Wrap360(ex * Mathf::Rad2Deg), Wrap360(ey * Mathf::Rad2Deg), Wrap360(ez * Mathf::Rad2Deg)};
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
  Vector3 f = forward.normalized();
  // There is no direction to look in, so the result is no rotation.
  if (f.sqrMagnitude() == 0.0f) return identity();
  // Up cross forward gives right in this left-handed system: (0,1,0) x (0,0,1) = (1,0,0).
  Vector3 r = Vector3::Cross(up, f);
  if (r.sqrMagnitude() < 1e-12f) {
    // Forward is parallel to up: pick any right axis.
    r = Vector3::Cross(std::fabs(f.x) < 0.9f ? Vector3::right() : Vector3::forward(), f);
  }
  r = r.normalized();
  // f and r are perpendicular unit vectors, so u has unit length without normalising.
  Vector3 u = Vector3::Cross(f, r);
  // Columns are the basis vectors right, up, forward.
  float m00 = r.x, m01 = u.x, m02 = f.x;
  float m10 = r.y, m11 = u.y, m12 = f.y;
  float m20 = r.z, m21 = u.z, m22 = f.z;
  float trace = m00 + m11 + m22;
  Quaternion q;
  // Each branch divides by four times a component that is large in its case, which keeps s away
  // from zero. For the identity the trace is 3, so s = 4 and w = 0.25 * 4 = 1.
  if (trace > 0) {
    float s = std::sqrt(trace + 1.0f) * 2;
    q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
  } else if (m00 > m11 && m00 > m22) {
    float s = std::sqrt(1.0f + m00 - m11 - m22) * 2;
    q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
  } else if (m11 > m22) {
    float s = std::sqrt(1.0f + m11 - m00 - m22) * 2;
    q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
  } else {
    float s = std::sqrt(1.0f + m22 - m00 - m11) * 2;
    q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
  }
  return q.normalized();
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
  // q and -q are the same rotation, so the sign of the dot product is dropped and the angle stays
  // within 0 to 180 degrees.
  float d = std::fabs(Dot(a.normalized(), b.normalized()));
  // Rounding may give slightly more than 1, for which acos returns NaN.
  d = std::min(d, 1.0f);
  return 2.0f * std::acos(d) * Mathf::Rad2Deg;
}

// Expects unit quaternions. A t outside 0 to 1 continues the turn past either end.
Quaternion Quaternion::SlerpUnclamped(Quaternion a, Quaternion b, float t) {
  float cosom = Dot(a, b);
  if (cosom < 0) {  // shortest way
    b = {-b.x, -b.y, -b.z, -b.w};
    cosom = -cosom;
  }
  float s0, s1;
  // For rotations less than about 3.6 degrees apart sin(omega) nears zero, so a linear blend
  // replaces the division; the final normalisation restores the length it loses.
  if (cosom > 0.9995f) {
    s0 = 1 - t;
    s1 = t;
  } else {
    float omega = std::acos(cosom);
    float sinom = std::sin(omega);
    s0 = std::sin((1 - t) * omega) / sinom;
    s1 = std::sin(t * omega) / sinom;
  }
  return Quaternion{s0 * a.x + s1 * b.x, s0 * a.y + s1 * b.y, s0 * a.z + s1 * b.z, s0 * a.w + s1 * b.w}.normalized();
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) { return SlerpUnclamped(a, b, Mathf::Clamp01(t)); }

Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegrees) {
  float angle = Angle(from, to);
  // Also keeps the division below away from a zero angle.
  if (angle <= 1e-4f) return to;
  // With 90 degrees to go and a limit of 30, t is 1/3. The min stops the turn at the target; a
  // negative limit gives a negative t and turns away from it.
  return SlerpUnclamped(from, to, std::min(1.0f, maxDegrees / angle));
}

// Applies scale first, then rotation, then translation. Each of the first three columns is a
// rotated axis times its own scale factor, and the fourth is the translation. q is used as given,
// so it must have unit length.
Matrix4x4 Matrix4x4::TRS(Vector3 t, Quaternion q, Vector3 s) {
  // The rotation as ToMatrix works it out, written into the columns scaled (m is column-major).
  const float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
  const float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
  const float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
  Matrix4x4 out;
  out.m[0][0] = (1 - 2 * (yy + zz)) * s.x;
  out.m[1][0] = (2 * (xy - wz)) * s.y;
  out.m[2][0] = (2 * (xz + wy)) * s.z;
  out.m[0][1] = (2 * (xy + wz)) * s.x;
  out.m[1][1] = (1 - 2 * (xx + zz)) * s.y;
  out.m[2][1] = (2 * (yz - wx)) * s.z;
  out.m[0][2] = (2 * (xz - wy)) * s.x;
  out.m[1][2] = (2 * (yz + wx)) * s.y;
  out.m[2][2] = (1 - 2 * (xx + yy)) * s.z;
  out.m[3][0] = t.x;
  out.m[3][1] = t.y;
  out.m[3][2] = t.z;
  out.m[0][3] = 0;
  out.m[1][3] = 0;
  out.m[2][3] = 0;
  out.m[3][3] = 1;
  return out;
}

Matrix4x4 Matrix4x4::Perspective(float fovY, float aspect, float n, float f) {
  Matrix4x4 p;
  float c = 1.0f / std::tan(fovY * Mathf::Deg2Rad * 0.5f);
  for (auto& col : p.m)
    for (float& v : col) v = 0;
  p.Set(0, 0, c / aspect);
  p.Set(1, 1, c);
  // These two terms map depth n to -1 and f to 1 after the divide by w. With n = 1 and f = 3, z =
  // 1 gives 2 - 3 = -1 over w = 1, and z = 3 gives 6 - 3 = 3 over w = 3. n and f must differ.
  p.Set(2, 2, (f + n) / (f - n));
  p.Set(2, 3, -2.0f * f * n / (f - n));
  p.Set(3, 2, 1.0f);  // left-handed: depth grows with +z
  return p;
}

// Both products work a column at a time, the four rows side by side; each element still sums its
// terms in the order k = 0..3, so the results are the same to the bit as an element-by-element loop.
Matrix4x4 Matrix4x4::operator*(const Matrix4x4& b) const {
  // Column c of the product is this matrix applied to column c of b, so the product transforms a
  // point by b first.
  Matrix4x4 out;
#pragma GCC unroll 4
  for (int c = 0; c < 4; ++c) {
    float s[4] = {0, 0, 0, 0};
#pragma GCC unroll 4
    for (int k = 0; k < 4; ++k) {
      const float bk = b.m[c][k];
      for (int r = 0; r < 4; ++r) s[r] += m[k][r] * bk;
    }
    for (int r = 0; r < 4; ++r) out.m[c][r] = s[r];
  }
  return out;
}

Vector4 Matrix4x4::Multiply(Vector4 v) const {
  const float in[4] = {v.x, v.y, v.z, v.w};
  float o[4];
  // The first column starts the sums, so o needs no clearing.
  for (int r = 0; r < 4; ++r) o[r] = m[0][r] * in[0];
#pragma GCC unroll 3
  for (int k = 1; k < 4; ++k)
    for (int r = 0; r < 4; ++r) o[r] += m[k][r] * in[k];
  return {o[0], o[1], o[2], o[3]};
}

Vector3 Matrix4x4::MultiplyPoint(Vector3 p) const {
  Vector4 o = Multiply({p.x, p.y, p.z, 1});
  // A w of zero has no finite projection; dividing by 1 keeps the result free of infinities.
  float w = o.w != 0.0f ? o.w : 1.0f;
  return {o.x / w, o.y / w, o.z / w};
}

Vector3 Matrix4x4::MultiplyPoint3x4(Vector3 p) const {
  // Leaves out the divide, which makes no difference for matrices whose last row is 0, 0, 0, 1, as
  // TRS builds them.
  Vector4 o = Multiply({p.x, p.y, p.z, 1});
  return {o.x, o.y, o.z};
}

Vector3 Matrix4x4::MultiplyVector(Vector3 v) const {
  // A w of 0 cancels the translation column, while rotation and scale still apply.
  Vector4 o = Multiply({v.x, v.y, v.z, 0});
  return {o.x, o.y, o.z};
}

Matrix4x4 Matrix4x4::inverse() const {
  // Cofactor expansion; fine for the few matrices per frame we invert.
  float a[16];
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) a[r * 4 + c] = Get(r, c);
  float inv[16];
  // inv receives the cofactors already transposed, row by row like a, so only the division by the
  // determinant remains.
  inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] + a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
  inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] - a[8] * a[7] * a[14] - a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
  inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] + a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
  inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] - a[8] * a[6] * a[13] - a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
  inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] - a[9] * a[3] * a[14] - a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
  inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] + a[8] * a[3] * a[14] + a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
  inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] - a[8] * a[3] * a[13] - a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
  inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] + a[8] * a[2] * a[13] + a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
  inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] + a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
  inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] - a[4] * a[3] * a[14] - a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
  inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] + a[4] * a[3] * a[13] + a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
  inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] - a[4] * a[2] * a[13] - a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
  inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] - a[5] * a[3] * a[10] - a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
  inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] + a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
  inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] - a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
  inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] + a[8] * a[1] * a[6] - a[8] * a[2] * a[5];
  // Expands along the first row of a, reusing the cofactors in the first column of inv.
  float det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
  Matrix4x4 out;
  // out is still the identity here, and that is what a singular matrix returns. The limit is
  // absolute: a uniform scale of 1e-7 has determinant 1e-21 and counts as singular.
  if (std::fabs(det) < 1e-20f) return out;
  det = 1.0f / det;
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) out.Set(r, c, inv[r * 4 + c] * det);
  return out;
}

}  // namespace vandrel
