#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>

namespace vandrel {

class Object;

// Things the build supplies by path: object templates ("3rd/Stick/Stick_5") and assets such as
// sprites or clips. Each is made by its builder the first time it is loaded.
class ResourceRegistry {
 public:
  using TemplateBuilder = std::function<void(Object& root)>;
  void RegisterTemplate(const std::string& path, TemplateBuilder builder);
  template <typename T>
  void RegisterAsset(const std::string& path, std::function<std::shared_ptr<T>()> builder) {
    assetBuilders_[Key{path, typeid(T)}] = [b = std::move(builder)]() -> std::shared_ptr<void> { return b(); };
  }
  // The template at path, built on first use; none when nothing is registered there.
  [[nodiscard]] Object* LoadTemplate(const std::string& path);
  template <typename T>
  [[nodiscard]] std::shared_ptr<T> LoadAsset(const std::string& path) {
    Key key{path, typeid(T)};
    auto it = assets_.find(key);
    if (it != assets_.end()) return std::static_pointer_cast<T>(it->second);
    auto b = assetBuilders_.find(key);
    if (b == assetBuilders_.end()) return nullptr;
    auto made = b->second();
    assets_[key] = made;
    return std::static_pointer_cast<T>(made);
  }
  [[nodiscard]] bool HasTemplate(const std::string& path) const { return templateBuilders_.count(path) != 0; }
  void ForgetBuiltTemplates() { templates_.clear(); }

 private:
  struct Key {
    std::string path;
    std::type_index type;
    bool operator<(const Key& o) const { return path != o.path ? path < o.path : type < o.type; }
  };
  std::map<std::string, TemplateBuilder> templateBuilders_;
  std::map<std::string, Object*> templates_;
  std::map<Key, std::function<std::shared_ptr<void>()>> assetBuilders_;
  std::map<Key, std::shared_ptr<void>> assets_;
};

struct Resources {
  [[nodiscard]] static Object* Load(const std::string& path);
  template <typename T>
  [[nodiscard]] static std::shared_ptr<T> LoadAsset(const std::string& path);
};

}  // namespace vandrel
