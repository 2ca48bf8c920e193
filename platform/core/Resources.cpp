/*
 * Builds object templates by path on first load and hands out the same object while it is alive.
 */
#include "platform/core/Resources.h"

#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace vandrel {

void ResourceRegistry::RegisterTemplate(const std::string& path, TemplateBuilder builder) {
  // Registering a path again replaces its builder, but a living template already built stays in
  // use.
  templateBuilders_[path] = std::move(builder);
}

Object* ResourceRegistry::LoadTemplate(const std::string& path) {
  auto it = templates_.find(path);
  if (it != templates_.end() && it->second->IsAlive()) return it->second;
  auto b = templateBuilders_.find(path);
  if (b == templateBuilders_.end()) return nullptr;
  // Lives with the world, not with the scene that first asked for it.
  std::string name = path.substr(path.find_last_of('/') + 1);
  // "3rd/Stick/Stick_5" gives "Stick_5"; without a slash, npos + 1 wraps to 0 and the whole path
  // is the name.
  Object* root = World::Current().CreateResourceTemplate(name);
  b->second(*root);
  templates_[path] = root;
  return root;
}

Object* Resources::Load(const std::string& path) { return World::Current().resources().LoadTemplate(path); }

}  // namespace vandrel
