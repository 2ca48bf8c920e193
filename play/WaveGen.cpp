#include "play/WaveGen.h"

#include <cmath>

#include "platform/core/Object.h"
#include "platform/core/Time.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/PerlinNoise.h"

namespace vandrel {

void WaveGen::OnStart() {
  if (MeshFilter* filter = GetComponent<MeshFilter>()) mesh = filter->mesh();
}

void WaveGen::OnUpdate() {
  if (!wavesEnabled || !mesh) return;
  if (baseVertices.empty()) baseVertices = mesh->vertices();
  if (baseVertices.empty()) return;
  const float t = Time::time();
  const float drift = std::sin(t * 0.1f);
  std::vector<Vector3> moved;
  moved.reserve(baseVertices.size());
  for (const Vector3& v : baseVertices) {
    const float h = std::sin(t * waveSpeed + v.x + v.y + v.z) * waveScale +
                    PerlinNoise(v.x + noiseWalk, v.y + drift) * noiseStrength;
    moved.push_back({v.x, v.y + h, v.z});
  }
  mesh->SetVertices(std::move(moved));
  mesh->RecalculateNormals();
}

void WaveGen::ResetWaves() {
  wavesEnabled = false;
  if (baseVertices.empty() || !mesh) return;
  mesh->SetVertices(baseVertices);
  mesh->RecalculateNormals();
}

}  // namespace vandrel
