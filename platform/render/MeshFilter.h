#pragma once

#include <memory>

#include "platform/core/Component.h"
#include "platform/render/Mesh.h"

namespace vandrel {

// Holds the mesh an object draws.
class MeshFilter : public Component {
 public:
  MeshFilter() = default;
  // A copy shares the mesh the original holds; it makes its own instance only when it asks for one.
  MeshFilter(const MeshFilter& o) : Component(o), sharedMesh_(o.sharedMesh_) {}

  [[nodiscard]] const std::shared_ptr<Mesh>& sharedMesh() const noexcept { return sharedMesh_; }
  void SetSharedMesh(std::shared_ptr<Mesh> mesh) {
    sharedMesh_ = std::move(mesh);
    ownsInstance_ = false;
  }
  // This object's own mesh: on first use a copy of the shared one (or a new empty mesh) replaces it,
  // so changes stay with this object; later calls return the same instance.
  [[nodiscard]] const std::shared_ptr<Mesh>& mesh();
  // Takes `mesh` as this object's own, without copying it.
  void SetMesh(std::shared_ptr<Mesh> mesh) {
    sharedMesh_ = std::move(mesh);
    ownsInstance_ = sharedMesh_ != nullptr;
  }

 private:
  std::shared_ptr<Mesh> sharedMesh_;
  bool ownsInstance_ = false;
};

}  // namespace vandrel
