#pragma once

#include <memory>
#include <string>

namespace vandrel {

class Material;

// A font as the interface knows it: a name the backend resolves to a face. Labels hold a shared
// handle; no handle means the backend's default face. Per-language font sets swap these handles.
class Font {
 public:
  explicit Font(std::string name) : name_(std::move(name)) {}
  [[nodiscard]] const std::string& name() const noexcept { return name_; }
  // A new handle (the resources registry can also serve fonts by path with RegisterAsset<Font>).
  [[nodiscard]] static std::shared_ptr<Font> Make(std::string name);

  // The material 3D text meshes in this font are drawn with; none for the default.
  std::shared_ptr<Material> material;

 private:
  std::string name_;
};

}  // namespace vandrel
