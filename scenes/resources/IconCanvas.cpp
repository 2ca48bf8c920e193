/*
 * Paints antialiased shapes into a buffer of floating-point colours and converts it to 8-bit RGBA
 * for a sprite. Each shape hands Fill a bounding box and a signed distance function, negative
 * inside; Fill turns the distance at each pixel centre into coverage, and Blend mixes the colour
 * in. Shapes are given in fractions of the canvas's shorter side, with y growing downwards. Later
 * shapes go over earlier ones, so the order of calls matters.
 */
#include "scenes/resources/IconCanvas.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/Sprite.h"

namespace vandrel {

namespace {

float Length(Vector2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }

float SegmentDistance(Vector2 p, Vector2 a, Vector2 b) {
  Vector2 ab = b - a, ap = p - a;
  float len2 = ab.x * ab.x + ab.y * ab.y;
  // A segment of zero length counts as a point, which avoids dividing by zero and lets a line with
  // equal ends draw a dot.
  float t = len2 > 0 ? Mathf::Clamp01((ap.x * ab.x + ap.y * ab.y) / len2) : 0.0f;
  return Length(p - (a + ab * t));
}

}  // namespace

// Sizes below 1 are raised to 1, so scale_ is never zero when Fill divides by it.
IconCanvas::IconCanvas(int width, int height)
    : width_(std::max(1, width)),
      height_(std::max(1, height)),
      scale_(static_cast<float>(std::min(width_, height_))),
      pixels_(static_cast<std::size_t>(width_ * height_), Color::clear()) {}

void IconCanvas::Blend(int x, int y, Color c, float coverage) {
  Color& d = pixels_[static_cast<std::size_t>(y * width_ + x)];
  float a = c.a * coverage;
  if (a <= 0) return;
  if (erase_) {
    // Recolour what is there without adding coverage.
    d.r += (c.r - d.r) * a;
    d.g += (c.g - d.g) * a;
    d.b += (c.b - d.b) * a;
    return;
  }
  // Source-over blending with colours not multiplied by alpha, hence the division by outA.
  // Half-covered white on a clear pixel stays pure white with alpha 0.5, so edges do not darken.
  float outA = a + d.a * (1 - a);
  if (outA <= 0) return;
  d.r = (c.r * a + d.r * d.a * (1 - a)) / outA;
  d.g = (c.g * a + d.g * d.a * (1 - a)) / outA;
  d.b = (c.b * a + d.b * d.a * (1 - a)) / outA;
  d.a = outA;
}

void IconCanvas::Fill(Vector2 min, Vector2 max, const Distance& sd, Color color) {
  // Canvas fractions run over the shorter side; a wide canvas centres its extra width.
  const float ox = (static_cast<float>(width_) - scale_) * 0.5f;
  const float oy = (static_cast<float>(height_) - scale_) * 0.5f;
  // Two spare pixels on each side leave room for the soft edge, and the clamps keep every index
  // inside the buffer.
  int x0 = std::max(0, static_cast<int>(std::floor(min.x * scale_ + ox)) - 2);
  int y0 = std::max(0, static_cast<int>(std::floor(min.y * scale_ + oy)) - 2);
  int x1 = std::min(width_ - 1, static_cast<int>(std::ceil(max.x * scale_ + ox)) + 2);
  int y1 = std::min(height_ - 1, static_cast<int>(std::ceil(max.y * scale_ + oy)) + 2);
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      Vector2 p{(static_cast<float>(x) + 0.5f - ox) / scale_, (static_cast<float>(y) + 0.5f - oy) / scale_};
      // Turns the distance into pixels and fades over one pixel: 0.5 on the outline, 1 from half a
      // pixel inside, 0 from half a pixel outside.
      float coverage = Mathf::Clamp01(0.5f - sd(p) * scale_);
      if (coverage > 0) Blend(x, y, color, coverage);
    }
}

void IconCanvas::Circle(Vector2 c, float r, Color color) {
  Fill(c - Vector2{r, r}, c + Vector2{r, r}, [c, r](Vector2 p) { return Length(p - c) - r; }, color);
}

// The radius runs along the middle of the stroke: r = 0.4 with w = 0.1 paints from 0.35 to 0.45.
void IconCanvas::Ring(Vector2 c, float r, float w, Color color) {
  float o = r + w * 0.5f;
  Fill(c - Vector2{o, o}, c + Vector2{o, o}, [c, r, w](Vector2 p) { return std::fabs(Length(p - c) - r) - w * 0.5f; },
       color);
}

// Angles are in degrees, and a1 should not be below a0: a negative span leaves just the two round
// end caps.
void IconCanvas::Arc(Vector2 c, float r, float w, float a0, float a1, Color color) {
  const float o = r + w;
  const float from = a0 * Mathf::Deg2Rad, span = (a1 - a0) * Mathf::Deg2Rad;
  const Vector2 e0{c.x + r * std::cos(from), c.y + r * std::sin(from)};
  const Vector2 e1{c.x + r * std::cos(from + span), c.y + r * std::sin(from + span)};
  Fill(c - Vector2{o, o}, c + Vector2{o, o},
       [=](Vector2 p) {
         Vector2 d = p - c;
         float ang = std::atan2(d.y, d.x) - from;
         const float tau = 2.0f * Mathf::PI;
         // Brings the angle into 0 to one full turn, since fmod keeps the sign. For an arc from
         // 350 to 370 degrees, a point at 5 degrees gives -345, then 15, which lies within the
         // span of 20.
         ang = std::fmod(std::fmod(ang, tau) + tau, tau);
         float ends = std::min(Length(p - e0), Length(p - e1)) - w * 0.5f;
         if (ang <= span) return std::min(std::fabs(Length(d) - r) - w * 0.5f, ends);
         return ends;
       },
       color);
}

// Both radii must be above zero, as the distance divides by them.
void IconCanvas::Ellipse(Vector2 c, Vector2 radii, Color color) {
  // Distance to a scaled circle, corrected by the gradient: good enough for smooth edges.
  Fill(c - radii, c + radii,
       [c, radii](Vector2 p) {
         Vector2 q{(p.x - c.x) / radii.x, (p.y - c.y) / radii.y};
         float k = Length(q);
         // At the centre the gradient would divide by zero, so the depth is given directly as the
         // smaller radius.
         if (k < 1e-6f) return -std::min(radii.x, radii.y);
         Vector2 g{q.x / (radii.x * k), q.y / (radii.y * k)};
         return (k - 1.0f) / std::max(1e-6f, Length(g));
       },
       color);
}

void IconCanvas::RoundRect(Vector2 mn, Vector2 mx, float radius, Color color) {
  Vector2 c = (mn + mx) * 0.5f;
  Vector2 half = (mx - mn) * 0.5f;
  // Limits the radius to half the shorter side, so an oversized one gives a pill shape.
  radius = std::min(radius, std::min(half.x, half.y));
  Fill(mn, mx,
       [c, half, radius](Vector2 p) {
         // Measures from the inner rectangle on which the corner circles are centred. With half.x
         // = 0.3 and radius 0.1, a point 0.35 to the side on the middle line gives 0.15 - 0.1 =
         // 0.05 outside.
         Vector2 q{std::fabs(p.x - c.x) - half.x + radius, std::fabs(p.y - c.y) - half.y + radius};
         Vector2 outside{std::max(q.x, 0.0f), std::max(q.y, 0.0f)};
         return Length(outside) + std::min(std::max(q.x, q.y), 0.0f) - radius;
       },
       color);
}

// The stroke has round ends that reach half of w beyond a and b.
void IconCanvas::Line(Vector2 a, Vector2 b, float w, Color color) {
  Vector2 mn{std::min(a.x, b.x) - w, std::min(a.y, b.y) - w};
  Vector2 mx{std::max(a.x, b.x) + w, std::max(a.y, b.y) + w};
  Fill(mn, mx, [a, b, w](Vector2 p) { return SegmentDistance(p, a, b) - w * 0.5f; }, color);
}

void IconCanvas::Polygon(const std::vector<Vector2>& pts, Color color) {
  if (pts.size() < 3) return;
  Vector2 mn = pts[0], mx = pts[0];
  for (const Vector2& p : pts) {
    mn = {std::min(mn.x, p.x), std::min(mn.y, p.y)};
    mx = {std::max(mx.x, p.x), std::max(mx.y, p.y)};
  }
  Fill(mn, mx,
       [&pts](Vector2 p) {
         float d = 1e9f;
         bool inside = false;
         // Starting j at the last point closes the outline without repeating the first one.
         for (std::size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
           const Vector2 a = pts[i], b = pts[j];
           d = std::min(d, SegmentDistance(p, a, b));
           // Even-odd test: each edge crossed to the right of the point flips inside. The first
           // condition also skips horizontal edges, so the division never meets a zero height.
           if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
         }
         return inside ? -d : d;
       },
       color);
}

std::vector<Vector2> IconCanvas::StarPoints(Vector2 c, float outer, float inner, int points) {
  std::vector<Vector2> pts;
  for (int i = 0; i < points * 2; ++i) {
    float r = (i % 2 == 0) ? outer : inner;
    // Starts straight up and alternates outer and inner points: a five-pointed star steps 36
    // degrees, from -90 to -54 to -18.
    float a = -Mathf::PI * 0.5f + Mathf::PI * static_cast<float>(i) / static_cast<float>(points);
    pts.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
  }
  return pts;
}

void IconCanvas::Star(Vector2 c, float outer, float inner, int points, Color color) {
  Polygon(StarPoints(c, outer, inner, points), color);
}

// The canvas corner in shape coordinates, for filling right to the edges. A 256 by 128 canvas runs
// from x = -0.5 to 1.5, while y runs from 0 to 1.
Vector2 IconCanvas::topLeft() const noexcept {
  return {-(static_cast<float>(width_) - scale_) * 0.5f / scale_, -(static_cast<float>(height_) - scale_) * 0.5f / scale_};
}

Vector2 IconCanvas::bottomRight() const noexcept {
  Vector2 tl = topLeft();
  return {static_cast<float>(width_) / scale_ + tl.x, static_cast<float>(height_) / scale_ + tl.y};
}

Color IconCanvas::Pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color::clear();
  return pixels_[static_cast<std::size_t>(y * width_ + x)];
}

std::vector<std::uint8_t> IconCanvas::ToRgba() const {
  std::vector<std::uint8_t> out(pixels_.size() * 4);
  // Clamps before rounding, so values out of range cannot wrap round in the byte; 0.5 becomes 128.
  auto byte = [](float v) { return static_cast<std::uint8_t>(std::lround(Mathf::Clamp01(v) * 255.0f)); };
  for (std::size_t i = 0; i < pixels_.size(); ++i) {
    out[i * 4 + 0] = byte(pixels_[i].r);
    out[i * 4 + 1] = byte(pixels_[i].g);
    out[i * 4 + 2] = byte(pixels_[i].b);
    out[i * 4 + 3] = byte(pixels_[i].a);
  }
  return out;
}

std::shared_ptr<Sprite> IconCanvas::ToSprite(const std::string& name) const {
  return Sprite::FromPixels(name, width_, height_, ToRgba());
}

}  // namespace vandrel
