/*
 * Replaces the shared material with a clone on first request; other holders keep their pointer to
 * the original, and later requests skip the clone while ownsInstance_ stays set.
 */
#include "platform/render/MeshRenderer.h"

namespace vandrel {

const std::shared_ptr<Material>& MeshRenderer::material() {
  if (!ownsInstance_) {
    if (sharedMaterial_) {
      auto copy = sharedMaterial_->Clone();
      copy->name = sharedMaterial_->name + " (Instance)";
      sharedMaterial_ = std::move(copy);
    } else {
      sharedMaterial_ = std::make_shared<Material>();
    }
    ownsInstance_ = true;
  }
  return sharedMaterial_;
}

}  // namespace vandrel
