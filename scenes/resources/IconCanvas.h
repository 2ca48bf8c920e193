#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace vandrel {

class Sprite;

// A small RGBA painter for icons: shapes given by signed distance, edges smoothed over one pixel.
// Coordinates are fractions of the canvas (0..1, y down), so one drawing serves any pixel size.
class IconCanvas {
 public:
  IconCanvas(int width, int height);

  void Circle(Vector2 centre, float radius, Color color);
  void Ring(Vector2 centre, float radius, float width, Color color);
  // A ring from angle a0 to a1 (degrees, 0 = right, turning clockwise on screen), with round ends.
  void Arc(Vector2 centre, float radius, float width, float a0, float a1, Color color);
  void Ellipse(Vector2 centre, Vector2 radii, Color color);
  void RoundRect(Vector2 min, Vector2 max, float radius, Color color);
  void Line(Vector2 a, Vector2 b, float width, Color color);
  void Polygon(const std::vector<Vector2>& points, Color color);
  // A star with `points` tips, its first tip straight up.
  void Star(Vector2 centre, float outer, float inner, int points, Color color);
  // Paint in `color` but only where the canvas already shows something (keeps the outline).
  void SetErase(bool erase) noexcept { erase_ = erase; }

  // The whole canvas in fractions: (0, 0) to (1, 1) on a square one, wider on a wide one.
  [[nodiscard]] Vector2 topLeft() const noexcept;
  [[nodiscard]] Vector2 bottomRight() const noexcept;
  [[nodiscard]] int width() const noexcept { return width_; }
  [[nodiscard]] int height() const noexcept { return height_; }
  [[nodiscard]] Color Pixel(int x, int y) const;
  [[nodiscard]] std::vector<std::uint8_t> ToRgba() const;
  [[nodiscard]] std::shared_ptr<Sprite> ToSprite(const std::string& name) const;

  [[nodiscard]] static std::vector<Vector2> StarPoints(Vector2 centre, float outer, float inner, int points);

 private:
  // Signed distance in canvas fractions: negative inside.
  using Distance = std::function<float(Vector2)>;
  void Fill(Vector2 min, Vector2 max, const Distance& sd, Color color);
  void Blend(int x, int y, Color c, float coverage);

  int width_, height_;
  float scale_;  // pixels per canvas fraction (of the shorter side)
  bool erase_ = false;
  std::vector<Color> pixels_;
};

}  // namespace vandrel
