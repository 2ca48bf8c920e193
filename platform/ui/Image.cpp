/*
 * Turns an image's rectangle into triangles appended to the caller's list, cutting positions and
 * texture coordinates together so that a partial fill crops the picture instead of squeezing it.
 * Simple images and full radial fills become one quad, horizontal and vertical fills a smaller
 * quad, and partial radial fills a fan around the centre.
 */
#include "platform/ui/Image.h"

#include <algorithm>
#include <cmath>

namespace vandrel {

namespace {

// A point of the square [-1, 1]^2 mapped onto the rectangle, with its texture coordinates.
UiVertex FromSquare(const Rect& r, float nx, float ny) {
  float u = (nx + 1) * 0.5f, up = (ny + 1) * 0.5f;
  return {{r.x + u * r.width, r.y + up * r.height}, {u, 1 - up}};
}

void AppendQuad(const Rect& r, float u0, float v0, float u1, float v1, std::vector<UiVertex>& out) {
  // (u, v) from the top left of the picture; rectangle y grows upwards.
  UiVertex bl{{r.x, r.y}, {u0, v1}}, tl{{r.x, r.y + r.height}, {u0, v0}};
  UiVertex tr{{r.x + r.width, r.y + r.height}, {u1, v0}}, br{{r.x + r.width, r.y}, {u1, v1}};
  out.insert(out.end(), {bl, tl, tr, bl, tr, br});
}

Vector2 OnSquare(float degrees) {
  float rad = degrees * Mathf::Deg2Rad;
  float c = std::cos(rad), s = std::sin(rad);
  // Dividing by the larger component pushes the circle point out to the square's edge: 45 degrees
  // gives (1, 1). The divisor stays above 0.7, so it is never zero.
  float m = std::max(std::fabs(c), std::fabs(s));
  return {c / m, s / m};
}

void AppendRadial(const Rect& r, float amount, int origin, bool clockwise, std::vector<UiVertex>& out) {
  static constexpr float kStart[4] = {270, 0, 90, 180};  // bottom, right, top, left
  float start = kStart[std::clamp(origin, 0, 3)];
  float sweep = amount * 360.0f;
  float dir = clockwise ? -1.0f : 1.0f;
  // Boundary points along the sweep: its two ends and the corners passed on the way.
  std::vector<float> at{0.0f};
  for (float corner : {45.0f, 135.0f, 225.0f, 315.0f}) {
    // Distance from the start to the corner along the turn; adding 720 keeps fmod's argument
    // positive. Clockwise from the bottom (270), corner 225 lies at 45 and corner 315 at 315.
    float t = std::fmod((corner - start) * dir + 720.0f, 360.0f);
    if (t > 1e-4f && t < sweep - 1e-4f) at.push_back(t);
  }
  // Corners were collected in a fixed order, not in sweep order. Each is below the sweep, so its
  // end can follow unsorted.
  std::sort(at.begin(), at.end());
  at.push_back(sweep);
  UiVertex centre = FromSquare(r, 0, 0);
  for (std::size_t i = 0; i + 1 < at.size(); ++i) {
    Vector2 a = OnSquare(start + dir * at[i]), b = OnSquare(start + dir * at[i + 1]);
    out.push_back(centre);
    out.push_back(FromSquare(r, a.x, a.y));
    out.push_back(FromSquare(r, b.x, b.y));
  }
}

}  // namespace

void Image::AppendGeometry(Rect r, std::vector<UiVertex>& out) const {
  if (type == ImageType::Simple) {
    AppendQuad(r, 0, 0, 1, 1, out);
    return;
  }
  float a = Mathf::Clamp01(fillAmount);
  if (!(a > 0)) return;
  switch (fillMethod) {
    case FillMethod::Horizontal: {
      float w = r.width * a;
      if (fillOrigin == kOriginRight) {
        // With width 200 and amount 0.25, the quad starts at x + 150 and shows u from 0.75 to 1.
        AppendQuad({r.x + r.width - w, r.y, w, r.height}, 1 - a, 0, 1, 1, out);
      } else {
        AppendQuad({r.x, r.y, w, r.height}, 0, 0, a, 1, out);
      }
      break;
    }
    case FillMethod::Vertical: {
      float h = r.height * a;
      if (fillOrigin == kOriginTop) {
        AppendQuad({r.x, r.y + r.height - h, r.width, h}, 0, 0, 1, a, out);
      } else {
        AppendQuad({r.x, r.y, r.width, h}, 0, 1 - a, 1, 1, out);
      }
      break;
    }
    case FillMethod::Radial360:
      if (a >= 1) {
        AppendQuad(r, 0, 0, 1, 1, out);
      } else {
        AppendRadial(r, a, fillOrigin, fillClockwise, out);
      }
      break;
  }
}

}  // namespace vandrel
