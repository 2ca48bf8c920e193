/*
 * Lists a scene's living roots, and destroys its objects where their type is complete.
 */
#include "platform/core/Scene.h"

#include "platform/core/Object.h"

namespace vandrel {

Scene::~Scene() = default;

std::vector<Object*> Scene::rootObjects() const {
  std::vector<Object*> out;
  out.reserve(roots_.size());
  // Dead roots can still be held here, so rootCount() may exceed this list's size.
  for (const auto& r : roots_)
    if (r->IsAlive()) out.push_back(r.get());
  return out;
}

}  // namespace vandrel
