/*
 * Appends vertices and index triples for convex solids to growing lists, then hands those lists to
 * a Mesh. Each shape method notes the vertex count and the index count before adding anything: the
 * first offsets its new indices, the second tells Orient where the piece's triangles begin.
 * Corners can be listed in either winding, because Orient flips the triangles that face the
 * piece's centre. Build is const, so a builder can go on growing after making a mesh.
 */
#include "scenes/resources/MeshBuilder.h"

#include <algorithm>
#include <cmath>

namespace vandrel {

namespace {

// Two unit axes perpendicular to `axis` and to each other.
void Perpendiculars(Vector3 axis, Vector3& u, Vector3& w) {
  // The cross product of parallel vectors is zero and has no direction, so a nearly vertical axis
  // takes right as its helper instead of up. The 0.9 test assumes a unit axis.
  Vector3 helper = std::fabs(axis.y) < 0.9f ? Vector3::up() : Vector3::right();
  u = Vector3::Cross(axis, helper).normalized();
  w = Vector3::Cross(axis, u).normalized();
}

}  // namespace

// Runs to the end of the index list, so it must be called before the next piece is added. In a
// convex piece, mid - centre points outward; a normal with a negative dot product against it
// points inward, and swapping two corners reverses it. The centre must lie inside the piece.
void MeshBuilder::Orient(int first, Vector3 centre) {
  for (std::size_t t = static_cast<std::size_t>(first); t + 2 < triangles_.size(); t += 3) {
    const Vector3& a = vertices_[static_cast<std::size_t>(triangles_[t])];
    const Vector3& b = vertices_[static_cast<std::size_t>(triangles_[t + 1])];
    const Vector3& c = vertices_[static_cast<std::size_t>(triangles_[t + 2])];
    Vector3 n = Vector3::Cross(b - a, c - a);
    Vector3 mid = (a + b + c) / 3.0f;
    if (Vector3::Dot(n, mid - centre) < 0.0f) std::swap(triangles_[t + 1], triangles_[t + 2]);
  }
}

MeshBuilder& MeshBuilder::Box(Vector3 centre, Vector3 size, Quaternion rotation) {
  const int base = vertexCount();
  const int first = static_cast<int>(triangles_.size());
  Vector3 h = size * 0.5f;
  // Bits 0, 1 and 2 of i choose the positive side in x, y and z: corner 5 (binary 101) is +x, -y,
  // +z.
  for (int i = 0; i < 8; ++i) {
    Vector3 corner{(i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z};
    Push(centre + rotation * corner);
  }
  // Faces as quads of corner bits; own vertices per face would shade the same when drawn flat.
  const int quads[6][4] = {{0, 1, 3, 2}, {4, 5, 7, 6}, {0, 1, 5, 4}, {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 3, 7, 5}};
  // Each quad walks around its face, so the diagonal from q[0] to q[2] splits it cleanly: {0, 1,
  // 3, 2} gives triangles 0, 1, 3 and 0, 3, 2.
  for (const auto& q : quads)
    triangles_.insert(triangles_.end(), {base + q[0], base + q[1], base + q[2], base + q[0], base + q[2], base + q[3]});
  Orient(first, centre);
  return *this;
}

MeshBuilder& MeshBuilder::Ellipsoid(Vector3 centre, Vector3 radii, int segments, int rings, Quaternion rotation) {
  // Three segments are the fewest that enclose a volume, and two rings leave one circle of
  // vertices between the poles. The defaults of 10 and 6 give 1 + 5 * 10 + 1 = 52 vertices.
  segments = std::max(3, segments);
  rings = std::max(2, rings);
  const int base = vertexCount();
  const int first = static_cast<int>(triangles_.size());
  Push(centre + rotation * Vector3{0, radii.y, 0});
  for (int r = 1; r < rings; ++r) {
    float polar = Mathf::PI * static_cast<float>(r) / static_cast<float>(rings);
    for (int s = 0; s < segments; ++s) {
      float az = 2.0f * Mathf::PI * static_cast<float>(s) / static_cast<float>(segments);
      Vector3 p{std::sin(polar) * std::cos(az) * radii.x, std::cos(polar) * radii.y,
                std::sin(polar) * std::sin(az) * radii.z};
      Push(centre + rotation * p);
    }
  }
  Push(centre + rotation * Vector3{0, -radii.y, 0});
  const int top = base, bottom = vertexCount() - 1;
  // The modulo joins the last segment to the first without duplicate vertices: with 10 segments,
  // ringVertex(2, 10) is base + 11, the same as ringVertex(2, 0).
  auto ringVertex = [&](int r, int s) { return base + 1 + (r - 1) * segments + (s % segments); };
  for (int s = 0; s < segments; ++s) {
    triangles_.insert(triangles_.end(), {top, ringVertex(1, s), ringVertex(1, s + 1)});
    triangles_.insert(triangles_.end(), {bottom, ringVertex(rings - 1, s + 1), ringVertex(rings - 1, s)});
  }
  // Bands between neighbouring circles; with two rings there are none, as both pole fans share the
  // single circle.
  for (int r = 1; r + 1 < rings; ++r)
    for (int s = 0; s < segments; ++s) {
      int a = ringVertex(r, s), b = ringVertex(r, s + 1), c = ringVertex(r + 1, s), d = ringVertex(r + 1, s + 1);
      triangles_.insert(triangles_.end(), {a, c, b, b, c, d});
    }
  Orient(first, centre);
  return *this;
}

MeshBuilder& MeshBuilder::Tube(Vector3 a, Vector3 b, float ra, float rb, int segments) {
  segments = std::max(3, segments);
  Vector3 axis = b - a;
  // Coinciding ends give no direction, so a tiny upward axis stands in for it. The end points
  // themselves do not move.
  if (axis.sqrMagnitude() < 1e-12f) axis = Vector3::up() * 1e-4f;
  Vector3 u, w;
  Perpendiculars(axis.normalized(), u, w);
  const int base = vertexCount();
  const int first = static_cast<int>(triangles_.size());
  for (int s = 0; s < segments; ++s) {
    float az = 2.0f * Mathf::PI * static_cast<float>(s) / static_cast<float>(segments);
    Vector3 dir = u * std::cos(az) + w * std::sin(az);
    Push(a + dir * ra);
    Push(b + dir * rb);
  }
  Push(a);
  Push(b);
  const int capA = vertexCount() - 2, capB = vertexCount() - 1;
  for (int s = 0; s < segments; ++s) {
    int s2 = (s + 1) % segments;
    // The ends are interleaved, a at even offsets and b at odd ones: segment 1 uses base + 2 and
    // base + 3.
    int a0 = base + 2 * s, b0 = a0 + 1, a1 = base + 2 * s2, b1 = a1 + 1;
    triangles_.insert(triangles_.end(), {a0, b0, a1, a1, b0, b1, capA, a0, a1, capB, b1, b0});
  }
  Orient(first, (a + b) * 0.5f);
  return *this;
}

MeshBuilder& MeshBuilder::Cone(Vector3 baseCentre, Vector3 tip, float radius, int segments) {
  segments = std::max(3, segments);
  Vector3 axis = tip - baseCentre;
  if (axis.sqrMagnitude() < 1e-12f) axis = Vector3::up() * 1e-4f;
  Vector3 u, w;
  Perpendiculars(axis.normalized(), u, w);
  const int base = vertexCount();
  const int first = static_cast<int>(triangles_.size());
  for (int s = 0; s < segments; ++s) {
    float az = 2.0f * Mathf::PI * static_cast<float>(s) / static_cast<float>(segments);
    Push(baseCentre + (u * std::cos(az) + w * std::sin(az)) * radius);
  }
  Push(baseCentre);
  Push(tip);
  const int centre = vertexCount() - 2, apex = vertexCount() - 1;
  for (int s = 0; s < segments; ++s) {
    int s0 = base + s, s1 = base + (s + 1) % segments;
    triangles_.insert(triangles_.end(), {centre, s1, s0, apex, s0, s1});
  }
  // The centroid of a cone lies a quarter of the way up its axis.
  Orient(first, baseCentre + axis * 0.25f);
  return *this;
}

std::shared_ptr<Mesh> MeshBuilder::Build(std::string name) const {
  auto mesh = std::make_shared<Mesh>(std::move(name));
  (void)mesh->SetVertices(vertices_);
  (void)mesh->SetTriangles(triangles_);
  if (std::any_of(colours_.begin(), colours_.end(), [](const Color& c) { return !(c == Color::white()); }))
    (void)mesh->SetColors(colours_);
  // Normals depend on positions and winding, so this follows both setters.
  mesh->RecalculateNormals();
  return mesh;
}

}  // namespace vandrel
