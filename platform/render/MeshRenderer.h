#pragma once

#include <memory>

#include "platform/core/Component.h"
#include "platform/render/Material.h"

namespace vandrel {

// Draws the object's MeshFilter mesh with a material, while enabled on an active object.
class MeshRenderer final : public Component {
 public:
  MeshRenderer() = default;
  // A copy shares the material the original holds; it makes its own instance only when it asks for one.
  MeshRenderer(const MeshRenderer& o) : Component(o), sharedMaterial_(o.sharedMaterial_) {}

  [[nodiscard]] const std::shared_ptr<Material>& sharedMaterial() const noexcept { return sharedMaterial_; }
  void SetSharedMaterial(std::shared_ptr<Material> material) {
    sharedMaterial_ = std::move(material);
    ownsInstance_ = false;
  }
  // This renderer's own material: on first use a copy of the shared one, named "<name> (Instance)",
  // replaces it, so a colour change (or a colour tween) touches this object only. Later calls return
  // the same instance, which is therefore a stable tween target.
  [[nodiscard]] const std::shared_ptr<Material>& material();
  void SetMaterial(std::shared_ptr<Material> material) {
    sharedMaterial_ = std::move(material);
    ownsInstance_ = sharedMaterial_ != nullptr;
  }

 private:
  std::shared_ptr<Material> sharedMaterial_;
  bool ownsInstance_ = false;
};

}  // namespace vandrel
