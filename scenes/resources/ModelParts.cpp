/*
 * Creates child objects that draw a mesh, and keeps one material per colour so that parts painted
 * alike share it.
 */
#include "scenes/resources/ModelParts.h"

#include <cstdio>

#include "platform/core/Object.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"

namespace vandrel {

std::shared_ptr<Material> ModelParts::MaterialFor(Color c) {
  char key[48];
  // Colours that agree to three decimals share the material of the first one asked for: a red of
  // 0.5001 or 0.5004 is written as 0.500.
  std::snprintf(key, sizeof key, "%.3f,%.3f,%.3f,%.3f", static_cast<double>(c.r), static_cast<double>(c.g),
                static_cast<double>(c.b), static_cast<double>(c.a));
  auto it = materials_.find(key);
  if (it != materials_.end()) return it->second;
  auto m = std::make_shared<Material>(std::string("Paint ") + key, c);
  materials_[key] = m;
  return m;
}

Object* ModelParts::AddPart(Object& parent, const std::string& name, Vector3 position, std::shared_ptr<Mesh> mesh,
                            Color color) {
  Object* part = Object::Create(name, &parent);
  part->transform()->SetLocalPosition(position);
  // Without a mesh the child is still created and placed, but gets no filter or renderer.
  if (mesh) {
    part->AddComponent<MeshFilter>()->SetSharedMesh(std::move(mesh));
    part->AddComponent<MeshRenderer>()->SetSharedMaterial(MaterialFor(color));
  }
  return part;
}

}  // namespace vandrel
