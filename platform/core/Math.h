/*
 * Provides the float helpers and small value types for positions, rotations, transforms, colours
 * and rectangles. The axes are x right, y up and z forward, left-handed, and angles in the
 * interfaces are degrees. Quaternion and matrix products both apply their right operand first.
 * Lerp and Slerp functions limit t to 0 to 1, while their Unclamped forms extrapolate. The vector,
 * quaternion and colour comparisons allow a tolerance, so equality is not transitive and does not
 * suit hashing or ordered keys.
 */
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace vandrel {

// Small float helpers used all over the game code.
struct Mathf {
  static constexpr float PI = 3.14159265358979323846f;
  static constexpr float Deg2Rad = PI / 180.0f;
  static constexpr float Rad2Deg = 180.0f / PI;
  static constexpr float Epsilon = 1e-6f;

  // Expects lo <= hi. A NaN fails both comparisons and comes back unchanged.
  [[nodiscard]] static float Clamp(float v, float lo, float hi) noexcept { return v < lo ? lo : (v > hi ? hi : v); }
  [[nodiscard]] static int Clamp(int v, int lo, int hi) noexcept { return v < lo ? lo : (v > hi ? hi : v); }
  [[nodiscard]] static float Clamp01(float v) noexcept { return Clamp(v, 0.0f, 1.0f); }
  [[nodiscard]] static float Lerp(float a, float b, float t) noexcept { return a + (b - a) * Clamp01(t); }
  [[nodiscard]] static float LerpUnclamped(float a, float b, float t) noexcept { return a + (b - a) * t; }
  // Works for falling ranges too: a = 10, b = 0, v = 2.5 gives -7.5 / -10 = 0.75. An empty range
  // returns 0 instead of dividing by zero.
  [[nodiscard]] static float InverseLerp(float a, float b, float v) noexcept {
    return a == b ? 0.0f : Clamp01((v - a) / (b - a));
  }
  // Using floor rather than fmod brings negative input into range as well: Repeat(-30, 360) is -30
  // + 360 = 330. The clamp absorbs rounding, so the result can equal length. length must be
  // positive.
  [[nodiscard]] static float Repeat(float t, float length) noexcept {
    return Clamp(t - std::floor(t / length) * length, 0.0f, length);
  }
  // Rises from 0 to length and falls back over a period of twice the length: PingPong(5, 3) wraps
  // to 5 in 0 to 6, then gives 3 - |5 - 3| = 1.
  [[nodiscard]] static float PingPong(float t, float length) noexcept {
    t = Repeat(t, length * 2.0f);
    return length - std::fabs(t - length);
  }
  // Shortest difference between two angles in degrees, in (-180, 180].
  [[nodiscard]] static float DeltaAngle(float current, float target) noexcept {
    // From 350 to 10 the difference -340 wraps to 20. From 10 to 350 it is 340, which becomes -20
    // below.
    float d = Repeat(target - current, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    return d;
  }
  // The result is not wrapped: halfway from 350 to 10 is 360, not 0.
  [[nodiscard]] static float LerpAngle(float a, float b, float t) noexcept { return a + DeltaAngle(a, b) * Clamp01(t); }
  [[nodiscard]] static float MoveTowards(float current, float target, float maxDelta) noexcept {
    // Returning target itself ends the movement exactly, without overshoot or leftover rounding. A
    // negative maxDelta never gets here and moves away from the target.
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
  }
  [[nodiscard]] static bool Approximately(float a, float b) noexcept {
    // The tolerance grows with the larger value but never falls below 8e-6. That floor applies up
    // to a magnitude of 8; around 1000 the tolerance is 0.001.
    return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), Epsilon * 8.0f);
  }
  // Zero counts as positive, so the result is never 0.
  [[nodiscard]] static float Sign(float v) noexcept { return v >= 0.0f ? 1.0f : -1.0f; }
  // Float to int with clamping first, so an out-of-range float never overflows the conversion.
  [[nodiscard]] static int FloorToInt(float v) noexcept { return SaturatingInt(std::floor(v)); }
  [[nodiscard]] static int CeilToInt(float v) noexcept { return SaturatingInt(std::ceil(v)); }
  // nearbyint follows the current rounding mode, by default halves to even: 0.5 gives 0, 1.5 gives
  // 2 and 2.5 gives 2.
  [[nodiscard]] static int RoundToInt(float v) noexcept { return SaturatingInt(std::nearbyint(v)); }
  // Takes a double because it holds both int limits exactly, whereas a float would round
  // 2147483647 up to 2147483648. NaN becomes 0.
  [[nodiscard]] static int SaturatingInt(double v) noexcept {
    if (std::isnan(v)) return 0;
    if (v >= 2147483647.0) return 2147483647;
    // Written as a subtraction because the literal 2147483648 does not fit an int.
    if (v <= -2147483648.0) return -2147483647 - 1;
    return static_cast<int>(v);
  }
};

struct Vector2 {
  float x = 0, y = 0;
  constexpr Vector2() = default;
  constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
  static constexpr Vector2 zero() { return {0, 0}; }
  static constexpr Vector2 one() { return {1, 1}; }
  constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vector2 operator-() const { return {-x, -y}; }
  constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
  Vector2& operator+=(Vector2 o) { x += o.x; y += o.y; return *this; }
  Vector2& operator-=(Vector2 o) { x -= o.x; y -= o.y; return *this; }
  [[nodiscard]] float magnitude() const { return std::sqrt(x * x + y * y); }
  [[nodiscard]] static float Distance(Vector2 a, Vector2 b) { return (a - b).magnitude(); }
  [[nodiscard]] static Vector2 Lerp(Vector2 a, Vector2 b, float t) {
    t = Mathf::Clamp01(t);
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
  }
  [[nodiscard]] static Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
  // Compares by distance, so two points less than 1e-5 apart are equal.
  bool operator==(Vector2 o) const { return Distance(*this, o) < 1e-5f; }
};

struct Vector3 {
  float x = 0, y = 0, z = 0;
  constexpr Vector3() = default;
  // z may be left out, which places the point in the z = 0 plane.
  constexpr Vector3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
  // Deliberately not explicit: a Vector2 can be passed wherever a Vector3 is expected.
  constexpr Vector3(Vector2 v) : x(v.x), y(v.y), z(0) {}
  static constexpr Vector3 zero() { return {0, 0, 0}; }
  static constexpr Vector3 one() { return {1, 1, 1}; }
  static constexpr Vector3 up() { return {0, 1, 0}; }
  static constexpr Vector3 down() { return {0, -1, 0}; }
  static constexpr Vector3 right() { return {1, 0, 0}; }
  static constexpr Vector3 left() { return {-1, 0, 0}; }
  static constexpr Vector3 forward() { return {0, 0, 1}; }
  static constexpr Vector3 back() { return {0, 0, -1}; }
  constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vector3 operator-() const { return {-x, -y, -z}; }
  constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
  Vector3& operator+=(Vector3 o) { x += o.x; y += o.y; z += o.z; return *this; }
  Vector3& operator-=(Vector3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
  Vector3& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
  [[nodiscard]] constexpr Vector2 xy() const { return {x, y}; }
  [[nodiscard]] float magnitude() const { return std::sqrt(x * x + y * y + z * z); }
  // Saves the square root; compare it with a squared limit, such as 1e-10 for a length of 1e-5.
  [[nodiscard]] constexpr float sqrMagnitude() const { return x * x + y * y + z * z; }
  // Vectors of length 1e-5 or less give exactly zero instead of a direction made of noise.
  // AngleAxis and LookRotation test for that zero, so callers need no length check of their own.
  [[nodiscard]] Vector3 normalized() const {
    float m = magnitude();
    return m > 1e-5f ? *this / m : zero();
  }
  [[nodiscard]] static constexpr float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
  // The order of the operands sets the sign: right x up is forward, and up x right is back.
  [[nodiscard]] static constexpr Vector3 Cross(Vector3 a, Vector3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  }
  [[nodiscard]] static float Distance(Vector3 a, Vector3 b) { return (a - b).magnitude(); }
  [[nodiscard]] static Vector3 Lerp(Vector3 a, Vector3 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
  [[nodiscard]] static constexpr Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
  }
  [[nodiscard]] static constexpr Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
  [[nodiscard]] static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDelta) {
    Vector3 d = target - current;
    float m = d.magnitude();
    // The test for m == 0 matters when maxDelta is negative and the point is already at the
    // target, where d / m would be 0 / 0.
    if (m <= maxDelta || m == 0.0f) return target;
    return current + d / m * maxDelta;
  }
  // Equal when closer than 1e-5, as the game's comparisons expect.
  bool operator==(Vector3 o) const { return (*this - o).sqrMagnitude() < 1e-10f; }
};

inline constexpr Vector3 operator*(float s, Vector3 v) { return v * s; }

// Matrix4x4 sets w to 1 for points, which picks up the translation, and to 0 for directions, which
// ignores it.
struct Vector4 {
  float x = 0, y = 0, z = 0, w = 0;
};

// A rotation, with the identity as default. Rotating vectors and building matrices rely on unit
// length, which the constructor does not enforce.
struct Quaternion {
  float x = 0, y = 0, z = 0, w = 1;
  constexpr Quaternion() = default;
  constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
  static constexpr Quaternion identity() { return {0, 0, 0, 1}; }

  [[nodiscard]] static Quaternion AngleAxis(float degrees, Vector3 axis);
  // Rotation about z, then x, then y (degrees).
  [[nodiscard]] static Quaternion Euler(float x, float y, float z);
  [[nodiscard]] static Quaternion Euler(Vector3 e) { return Euler(e.x, e.y, e.z); }
  // Rotation whose forward axis is `forward` and whose up axis is as close to `up` as possible.
  [[nodiscard]] static Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3::up());
  // This is the conjugate, which equals the inverse only for unit quaternions.
  [[nodiscard]] static Quaternion Inverse(Quaternion q) { return {-q.x, -q.y, -q.z, q.w}; }
  [[nodiscard]] static float Dot(Quaternion a, Quaternion b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
  [[nodiscard]] static float Angle(Quaternion a, Quaternion b);
  [[nodiscard]] static Quaternion Slerp(Quaternion a, Quaternion b, float t);
  [[nodiscard]] static Quaternion SlerpUnclamped(Quaternion a, Quaternion b, float t);
  [[nodiscard]] static Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegrees);
  // Euler angles in degrees, each in [0, 360), with x in [0, 90] or [270, 360).
  [[nodiscard]] Vector3 eulerAngles() const;
  [[nodiscard]] Quaternion normalized() const;

  // The result turns by b first and then by this one, so the order matters. It is not
  // renormalised, so long chains of products drift from unit length and need normalized() now and
  // then.
  Quaternion operator*(Quaternion b) const {
    return {w * b.x + x * b.w + y * b.z - z * b.y, w * b.y + y * b.w + z * b.x - x * b.z,
            w * b.z + z * b.w + x * b.y - y * b.x, w * b.w - x * b.x - y * b.y - z * b.z};
  }
  Vector3 operator*(Vector3 v) const;
  // Same rotation (q and -q are equal).
  bool operator==(Quaternion o) const { return std::fabs(Dot(*this, o)) > 1.0f - 1e-6f; }
};

// Column-major 4x4 matrix, m[col][row].
struct Matrix4x4 {
  // Each inner brace is a column. Starting as the identity is relied on: inverse() returns an
  // untouched matrix when there is no inverse.
  float m[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
  static Matrix4x4 identity() { return {}; }
  [[nodiscard]] static Matrix4x4 TRS(Vector3 t, Quaternion r, Vector3 s);
  [[nodiscard]] static Matrix4x4 Perspective(float fovYDegrees, float aspect, float zNear, float zFar);
  [[nodiscard]] Matrix4x4 inverse() const;
  // Takes the row first, the reverse of the array's own order: Get(0, 3) reads m[3][0], the x
  // translation.
  [[nodiscard]] float Get(int row, int col) const { return m[col][row]; }
  void Set(int row, int col, float v) { m[col][row] = v; }
  [[nodiscard]] Vector3 MultiplyPoint(Vector3 p) const;  // with the perspective divide
  [[nodiscard]] Vector3 MultiplyPoint3x4(Vector3 p) const;
  [[nodiscard]] Vector3 MultiplyVector(Vector3 v) const;
  [[nodiscard]] Vector4 Multiply(Vector4 v) const;
  Matrix4x4 operator*(const Matrix4x4& b) const;
};

// Channels run from 0 to 1 by convention, but nothing clamps them.
struct Color {
  float r = 0, g = 0, b = 0, a = 1;
  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
  static constexpr Color white() { return {1, 1, 1, 1}; }
  static constexpr Color black() { return {0, 0, 0, 1}; }
  static constexpr Color clear() { return {0, 0, 0, 0}; }
  static constexpr Color red() { return {1, 0, 0, 1}; }
  static constexpr Color green() { return {0, 1, 0, 1}; }
  static constexpr Color blue() { return {0, 0, 1, 1}; }
  static constexpr Color yellow() { return {1, 0.92f, 0.016f, 1}; }
  static constexpr Color gray() { return {0.5f, 0.5f, 0.5f, 1}; }
  // Dividing by 255 rather than 256 makes a full byte exactly 1; 128 gives about 0.502.
  [[nodiscard]] static constexpr Color FromBytes(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a = 255) {
    return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
  }
  [[nodiscard]] static Color Lerp(Color a, Color b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
  [[nodiscard]] static constexpr Color LerpUnclamped(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
  }
  [[nodiscard]] constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
  // Multiplies channel by channel, alpha included, so white leaves a colour as it is.
  constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
  bool operator==(Color o) const {
    // The tolerance is far below one byte step of 1/255, about 0.0039, so colours from different
    // bytes never compare equal.
    return std::fabs(r - o.r) < 1e-4f && std::fabs(g - o.g) < 1e-4f && std::fabs(b - o.b) < 1e-4f &&
           std::fabs(a - o.a) < 1e-4f;
  }
};

struct Rect {
  float x = 0, y = 0, width = 0, height = 0;
  // The low edges belong to the rectangle and the high edges do not, so a point on the border
  // between two neighbours is in just one of them. With zero or negative width or height no point
  // is inside.
  [[nodiscard]] bool Contains(Vector2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
  [[nodiscard]] Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
};

}  // namespace vandrel
