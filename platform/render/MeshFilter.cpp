/*
 * Gives an object its own mesh on first request by cloning the shared one in place, then returns
 * that instance until a setter clears the ownership flag.
 */
#include "platform/render/MeshFilter.h"

namespace vandrel {

const std::shared_ptr<Mesh>& MeshFilter::mesh() {
  if (!ownsInstance_) {
    if (sharedMesh_) {
      auto copy = sharedMesh_->Clone();
      copy->name = sharedMesh_->name + " (Instance)";
      sharedMesh_ = std::move(copy);
    } else {
      sharedMesh_ = std::make_shared<Mesh>();
    }
    ownsInstance_ = true;
  }
  return sharedMesh_;
}

}  // namespace vandrel
