#pragma once

#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace vandrel {

class Mesh;

// Moves the vertices of the object's mesh into waves every frame: a sine over time and position plus
// slowly drifting noise. Only the heights change. The heights are worked out when something reads
// the mesh (the renderer), not on frames nobody looks at.
//
// Scene values: waveScale, waveSpeed, noiseStrength, noiseWalk, wavesEnabled; the object needs a
// MeshFilter with the surface mesh.
class WaveGen : public Component {
 public:
  float waveScale = 0.1f;
  float waveSpeed = 1.0f;
  float noiseStrength = 1.0f;
  float noiseWalk = 1.0f;
  bool wavesEnabled = true;
  // The vertices as they were on the first computed frame.
  std::vector<Vector3> baseVertices;
  std::shared_ptr<Mesh> mesh;

  // Waves off and the mesh back to its base positions.
  void ResetWaves();

  // What each frame's heights are made from, worked out once from the base vertices.
  struct Surface;

 protected:
  void OnStart() override;
  void OnUpdate() override;

 private:
  std::shared_ptr<const Surface> surface_;
};

}  // namespace vandrel
