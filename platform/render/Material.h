#pragma once

#include <memory>
#include <string>

#include "platform/core/Math.h"

namespace vandrel {

// How a surface is drawn: a name and a colour (flat shading takes the rest from the light).
// A shared asset; MeshRenderer::material() gives a renderer its own copy to change.
class Material {
 public:
  explicit Material(std::string name = "Material", Color color = Color::white())
      : name(std::move(name)), color(color) {}

  std::string name;
  Color color;

  [[nodiscard]] std::shared_ptr<Material> Clone() const { return std::make_shared<Material>(*this); }
};

}  // namespace vandrel
