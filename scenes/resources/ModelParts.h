#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/core/Math.h"

namespace vandrel {

class Material;
class Mesh;
class MeshBuilder;
class Object;

// Meshes and materials shared by every model made from one registry: limbs of one build, or a colour,
// are made once and held by all the models that use them.
class ModelParts {
 public:
  [[nodiscard]] std::shared_ptr<Material> MaterialFor(Color color);
  // The mesh stored under `key`, made by `make` the first time.
  template <typename Make>
  [[nodiscard]] std::shared_ptr<Mesh> MeshFor(const std::string& key, Make&& make) {
    auto it = meshes_.find(key);
    if (it != meshes_.end()) return it->second;
    auto mesh = make();
    meshes_[key] = mesh;
    return mesh;
  }
  // A child of `parent` at `position` that draws `mesh` in `color`.
  Object* AddPart(Object& parent, const std::string& name, Vector3 position, std::shared_ptr<Mesh> mesh, Color color);
  [[nodiscard]] int meshCount() const noexcept { return static_cast<int>(meshes_.size()); }

 private:
  std::map<std::string, std::shared_ptr<Mesh>> meshes_;
  std::map<std::string, std::shared_ptr<Material>> materials_;
};

}  // namespace vandrel
