/*
 * Holds a mesh's vertex, triangle, normal and colour lists, and builds planes and boxes. Setters
 * check list sizes or indices against the current data, so vertices must be set before the
 * triangles that use them. Vertex fills and normal recalculation are only noted when asked for,
 * and run inside the const getters on the next read. Because that work is delayed, setters that
 * replace vertices or triangles first settle pending normals from the old data. Accepted changes
 * raise the version at the time of the call, not when the delayed work runs.
 */
#include "platform/render/Mesh.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"

namespace vandrel {

bool Mesh::SetVertices(std::vector<Vector3> vertices) {
  // Checked before anything is touched, so a refusal leaves the mesh, its pending fill and its
  // version as they were.
  for (int i : triangles_) {
    if (static_cast<std::size_t>(i) >= vertices.size()) {
      Log::Error("mesh " + name + ": the new vertices are too few for its triangles");
      return false;
    }
  }
  // Must come before the fill is dropped and the vertices replaced: pending normals are computed
  // from the old shape, which may itself still be waiting for that fill.
  SettleNormals();
  fill_ = nullptr;
  if (normals_.size() != vertices.size()) normals_.clear();
  if (colors_.size() != vertices.size()) colors_.clear();
  vertices_ = std::move(vertices);
  ++version_;
  return true;
}

void Mesh::SetVerticesWhenRead(VertexFill fill) {
  // Replaces a fill that has not run yet. Marking the normals stale makes the next normals() call
  // run the fill too, through vertices().
  fill_ = std::move(fill);
  normalsStale_ = true;
  ++version_;
}

void Mesh::FillNow() const {
  // Taken out and cleared before the call, so a fill that reads this mesh's vertices() does not
  // start itself again.
  VertexFill fill = std::move(fill_);
  fill_ = nullptr;
  const std::size_t count = vertices_.size();
  fill(vertices_);
  if (vertices_.size() != count) vertices_.resize(count);  // a fill never changes the count
}

bool Mesh::SetTriangles(std::vector<int> triangles) {
  if (triangles.size() % 3 != 0) {
    Log::Error("mesh " + name + ": the triangle list is not a multiple of three");
    return false;
  }
  for (int i : triangles) {
    if (i < 0 || static_cast<std::size_t>(i) >= vertices_.size()) {
      Log::Error("mesh " + name + ": a triangle names a vertex out of range");
      return false;
    }
  }
  // A pending recalculation belongs to the old triangles, so it runs before they are replaced.
  SettleNormals();
  triangles_ = std::move(triangles);
  ++version_;
  return true;
}

bool Mesh::SetNormals(std::vector<Vector3> normals) {
  normalsStale_ = false;
  // An empty list is accepted and removes the normals; otherwise there must be one per vertex.
  if (!normals.empty() && normals.size() != vertices_.size()) {
    Log::Error("mesh " + name + ": the normals do not match the vertex count");
    return false;
  }
  normals_ = std::move(normals);
  ++version_;
  return true;
}

bool Mesh::SetColors(std::vector<Color> colors) {
  if (!colors.empty() && colors.size() != vertices_.size()) {
    Log::Error("mesh " + name + ": the colours do not match the vertex count");
    return false;
  }
  colors_ = std::move(colors);
  ++version_;
  return true;
}

void Mesh::RecalculateNormals() {
  normalsStale_ = true;
  ++version_;
}

void Mesh::NormalsNow() const {
  normalsStale_ = false;
  // Read through the getter, so a pending fill runs first and the normals match the filled
  // vertices.
  const std::vector<Vector3>& vertices = this->vertices();
  std::vector<Vector3> sum(vertices.size());
  for (std::size_t t = 0; t + 2 < triangles_.size(); t += 3) {
    auto ia = static_cast<std::size_t>(triangles_[t]);
    auto ib = static_cast<std::size_t>(triangles_[t + 1]);
    auto ic = static_cast<std::size_t>(triangles_[t + 2]);
    // The cross product's length is twice the area, which weights bigger faces more.
    Vector3 n = Vector3::Cross(vertices[ib] - vertices[ia], vertices[ic] - vertices[ia]);
    // Vertices shared between faces collect all their normals and shade smoothly; duplicated
    // vertices, as in CreateBox, keep hard edges.
    sum[ia] += n;
    sum[ib] += n;
    sum[ic] += n;
  }
  for (auto& n : sum) n = n.normalized();
  normals_ = std::move(sum);
}

void Mesh::Clear() {
  // A leftover fill or stale flag would otherwise run on the emptied lists at the next read.
  fill_ = nullptr;
  normalsStale_ = false;
  vertices_.clear();
  triangles_.clear();
  normals_.clear();
  colors_.clear();
  ++version_;
}

// Copies the pending fill and stale flag as well, so each mesh does its own delayed work; the
// version number carries over too.
std::shared_ptr<Mesh> Mesh::Clone() const { return std::make_shared<Mesh>(*this); }

std::shared_ptr<Mesh> Mesh::CreatePlane(float width, float depth, int segmentsX, int segmentsZ) {
  // At least one segment each way, since the counts are divisors below.
  segmentsX = std::max(1, segmentsX);
  segmentsZ = std::max(1, segmentsZ);
  auto mesh = std::make_shared<Mesh>("Plane");
  std::vector<Vector3> v;
  v.reserve(static_cast<std::size_t>((segmentsX + 1) * (segmentsZ + 1)));
  for (int z = 0; z <= segmentsZ; ++z)
    for (int x = 0; x <= segmentsX; ++x)
      v.emplace_back(width * (static_cast<float>(x) / static_cast<float>(segmentsX) - 0.5f), 0.0f,
                     depth * (static_cast<float>(z) / static_cast<float>(segmentsZ) - 0.5f));
  std::vector<int> t;
  t.reserve(static_cast<std::size_t>(segmentsX * segmentsZ * 6));
  const int row = segmentsX + 1;
  for (int z = 0; z < segmentsZ; ++z)
    for (int x = 0; x < segmentsX; ++x) {
      // Corners of one grid cell, with c and d one row further along z. With segmentsX = 2, row is
      // 3 and cell x = 1, z = 1 has a = 4, b = 5, c = 7, d = 8, giving triangles 4-7-5 and 5-7-8.
      int a = z * row + x, b = a + 1, c = a + row, d = c + 1;
      // Clockwise seen from above (+y).
      t.insert(t.end(), {a, c, b, b, c, d});
    }
  (void)mesh->SetVertices(std::move(v));
  (void)mesh->SetTriangles(std::move(t));
  mesh->RecalculateNormals();
  return mesh;
}

std::shared_ptr<Mesh> Mesh::CreateBox(Vector3 size) {
  auto mesh = std::make_shared<Mesh>("Box");
  Vector3 h = size * 0.5f;
  std::vector<Vector3> v;
  std::vector<int> t;
  const Vector3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
  for (const Vector3& n : normals) {
    // Two in-plane axes of the face with Cross(u, w) = n, so corners 0-1-2 face outwards.
    Vector3 u = std::fabs(n.y) > 0.5f ? Vector3::right() : Vector3::up();
    Vector3 w = Vector3::Cross(n, u);
    int base = static_cast<int>(v.size());
    const float corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    // The sum has ±1 in each component, then scales to the half size. For size (2, 4, 6), the +x
    // face's first corner is (1, -1, -1) scaled to (1, -2, -3).
    for (const auto& c : corners) v.push_back(Vector3::Scale(n + u * c[0] + w * c[1], h));
    // Two triangles share the diagonal from corner 0 to 2; the second face starts at base 4 and
    // gives 4-5-6 and 4-6-7.
    t.insert(t.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  }
  (void)mesh->SetVertices(std::move(v));
  (void)mesh->SetTriangles(std::move(t));
  mesh->RecalculateNormals();
  return mesh;
}

}  // namespace vandrel
