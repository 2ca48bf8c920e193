#include "play/WaveGen.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <unordered_map>

#include "platform/core/Object.h"
#include "platform/core/Time.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/PerlinNoise.h"

namespace vandrel {

// The sine of each vertex's phase is split off by angle addition, sin(a + b) = sin a cos b +
// cos a sin b, so a frame takes one sine and one cosine in all; and the noise, which reads only x
// and y, is taken once per distinct (x, y) of the grid.
struct WaveGen::Surface {
  std::vector<Vector3> base;
  std::vector<double> sinPhase, cosPhase;
  std::vector<std::uint32_t> point;  // each vertex's index into `points`
  std::vector<Vector2> points;

  explicit Surface(const std::vector<Vector3>& vertices) : base(vertices) {
    sinPhase.reserve(base.size());
    cosPhase.reserve(base.size());
    point.reserve(base.size());
    std::unordered_map<std::uint64_t, std::uint32_t> seen;
    for (const Vector3& v : base) {
      const double phase = static_cast<double>(v.x + v.y + v.z);
      sinPhase.push_back(std::sin(phase));
      cosPhase.push_back(std::cos(phase));
      std::uint32_t bx = 0, by = 0;
      std::memcpy(&bx, &v.x, sizeof bx);
      std::memcpy(&by, &v.y, sizeof by);
      auto [it, added] = seen.try_emplace((std::uint64_t{bx} << 32) | by, static_cast<std::uint32_t>(points.size()));
      if (added) points.push_back({v.x, v.y});
      point.push_back(it->second);
    }
  }
};

void WaveGen::OnStart() {
  if (MeshFilter* filter = GetComponent<MeshFilter>()) mesh = filter->mesh();
}

void WaveGen::OnUpdate() {
  if (!wavesEnabled || !mesh) return;
  if (baseVertices.empty()) baseVertices = mesh->vertices();
  if (baseVertices.empty()) return;
  if (!surface_) surface_ = std::make_shared<const Surface>(baseVertices);
  const float t = Time::time();
  const float drift = std::sin(t * 0.1f);
  const double angle = static_cast<double>(t * waveSpeed);
  mesh->SetVerticesWhenRead([surface = surface_, sinA = std::sin(angle), cosA = std::cos(angle), drift,
                             scale = waveScale, strength = noiseStrength,
                             walk = noiseWalk](std::vector<Vector3>& out) {
    std::vector<float> noise(surface->points.size());
    for (std::size_t i = 0; i < noise.size(); ++i)
      noise[i] = PerlinNoise(surface->points[i].x + walk, surface->points[i].y + drift) * strength;
    const std::vector<Vector3>& base = surface->base;
    const std::size_t n = std::min(out.size(), base.size());
    for (std::size_t i = 0; i < n; ++i) {
      const auto wave = static_cast<float>(sinA * surface->cosPhase[i] + cosA * surface->sinPhase[i]);
      out[i] = {base[i].x, base[i].y + (wave * scale + noise[surface->point[i]]), base[i].z};
    }
  });
}

void WaveGen::ResetWaves() {
  wavesEnabled = false;
  if (baseVertices.empty() || !mesh) return;
  mesh->SetVertices(baseVertices);
  mesh->RecalculateNormals();
}

}  // namespace vandrel
