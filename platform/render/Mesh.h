#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace vandrel {

// Triangles over vertices, with optional normals and vertex colours. A shared asset: every filter
// that holds it draws the same data; MeshFilter::mesh() gives an object its own copy to change.
// Triangles wind clockwise seen from their front; a face's normal is Cross(b - a, c - a).
class Mesh {
 public:
  explicit Mesh(std::string name = "Mesh") : name(std::move(name)) {}

  std::string name;

  [[nodiscard]] const std::vector<Vector3>& vertices() const {
    if (fill_) FillNow();
    return vertices_;
  }
  // Replaces the vertices as a whole. Refused (logged, false) when the triangles would point past
  // the new end; normals and colours of another count are dropped.
  bool SetVertices(std::vector<Vector3> vertices);
  // Fills the vertices in place (same count) when something next reads them, and the normals
  // follow them. For a surface that moves every frame whether or not anything looks at it: the
  // newest fill wins, and one nothing read costs nothing.
  using VertexFill = std::function<void(std::vector<Vector3>&)>;
  void SetVerticesWhenRead(VertexFill fill);
  [[nodiscard]] const std::vector<int>& triangles() const noexcept { return triangles_; }
  // Three indices per triangle, each naming a vertex; refused (logged, false) otherwise.
  bool SetTriangles(std::vector<int> triangles);
  [[nodiscard]] const std::vector<Vector3>& normals() const {
    if (normalsStale_) NormalsNow();
    return normals_;
  }
  bool SetNormals(std::vector<Vector3> normals);
  [[nodiscard]] const std::vector<Color>& colors() const noexcept { return colors_; }
  bool SetColors(std::vector<Color> colors);

  [[nodiscard]] int vertexCount() const noexcept { return static_cast<int>(vertices_.size()); }  // a fill keeps it
  [[nodiscard]] int triangleCount() const noexcept { return static_cast<int>(triangles_.size() / 3); }
  // Smooth normals: each vertex gets the area-weighted mean of the faces that use it. Worked out
  // when the normals are next read (the renderer shades faces itself and reads none).
  void RecalculateNormals();
  void Clear();
  // Bumped by every change, so a renderer can tell when to rebuild what it caches.
  [[nodiscard]] std::uint64_t version() const noexcept { return version_; }

  // An independent copy (per-object instance data).
  [[nodiscard]] std::shared_ptr<Mesh> Clone() const;

  // A flat grid in the x-z plane, centred on the origin, facing up: (segmentsX + 1) × (segmentsZ + 1) vertices.
  [[nodiscard]] static std::shared_ptr<Mesh> CreatePlane(float width, float depth, int segmentsX, int segmentsZ);
  // A box centred on the origin, four vertices per face so faces shade flat.
  [[nodiscard]] static std::shared_ptr<Mesh> CreateBox(Vector3 size);

 private:
  void FillNow() const;
  void NormalsNow() const;
  // The normals as the last recalculation would have made them, before the vertices change again.
  void SettleNormals() const {
    if (normalsStale_) NormalsNow();
  }

  // Filled and recalculated on read, so these change inside const reads.
  mutable std::vector<Vector3> vertices_;
  mutable VertexFill fill_;
  std::vector<int> triangles_;
  mutable std::vector<Vector3> normals_;
  mutable bool normalsStale_ = false;
  std::vector<Color> colors_;
  std::uint64_t version_ = 0;
};

}  // namespace vandrel
