#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/Mesh.h"

namespace vandrel {

// Gathers low-poly convex pieces (boxes, ellipsoids, tubes, cones) into one mesh. Every piece is
// convex, so each triangle is turned to face away from its piece's centre: the winding is right
// whatever order the corners were listed in.
class MeshBuilder {
 public:
  MeshBuilder& Box(Vector3 centre, Vector3 size, Quaternion rotation = Quaternion::identity());
  // An ellipsoid with the given radii along its own axes.
  MeshBuilder& Ellipsoid(Vector3 centre, Vector3 radii, int segments = 10, int rings = 6,
                         Quaternion rotation = Quaternion::identity());
  MeshBuilder& Sphere(Vector3 centre, float radius, int segments = 10, int rings = 6) {
    return Ellipsoid(centre, {radius, radius, radius}, segments, rings);
  }
  // A capped tube from a to b whose radius goes from ra to rb.
  MeshBuilder& Tube(Vector3 a, Vector3 b, float ra, float rb, int segments = 6);
  MeshBuilder& Tube(Vector3 a, Vector3 b, float r, int segments = 6) { return Tube(a, b, r, r, segments); }
  // A cone standing on a disc around `base`, its tip at `tip`.
  MeshBuilder& Cone(Vector3 base, Vector3 tip, float radius, int segments = 8);

  // Vertex colour of the pieces added from now on (white until set); a mesh whose vertices were
  // all left white carries no colours.
  MeshBuilder& SetColour(Color c) noexcept {
    colour_ = c;
    return *this;
  }
  // Recolours the vertices so far that lie where `where` holds (a belly, a stripe).
  template <typename Pred>
  MeshBuilder& PaintWhere(Pred&& where, Color c) {
    for (std::size_t i = 0; i < vertices_.size(); ++i)
      if (where(vertices_[i])) colours_[i] = c;
    return *this;
  }

  [[nodiscard]] bool empty() const noexcept { return vertices_.empty(); }
  [[nodiscard]] int vertexCount() const noexcept { return static_cast<int>(vertices_.size()); }
  [[nodiscard]] std::shared_ptr<Mesh> Build(std::string name) const;

 private:
  void Orient(int firstTriangleIndex, Vector3 centre);
  void Push(Vector3 v) {
    vertices_.push_back(v);
    colours_.push_back(colour_);
  }
  std::vector<Vector3> vertices_;
  std::vector<int> triangles_;
  std::vector<Color> colours_;
  Color colour_ = Color::white();
};

}  // namespace vandrel
