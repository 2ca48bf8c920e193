#pragma once

#include <memory>
#include <string>
#include <vector>

namespace vandrel {

class Object;

// A loaded scene: its root objects and the templates its builder made.
class Scene {
 public:
  explicit Scene(std::string name) : name_(std::move(name)) {}
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;
  ~Scene();

  [[nodiscard]] const std::string& name() const noexcept { return name_; }
  [[nodiscard]] std::vector<Object*> rootObjects() const;
  [[nodiscard]] int rootCount() const noexcept { return static_cast<int>(roots_.size()); }

 private:
  friend class World;
  friend class Object;
  std::string name_;
  std::vector<std::unique_ptr<Object>> roots_;
  std::vector<std::unique_ptr<Object>> templates_;
};

}  // namespace vandrel
