/*
 * Compares a waking object's name with the shared kept list, then either destroys it or adds it
 * there.
 */
#include "play/BgStarManager.h"

#include "platform/core/Object.h"
#include "services/GlobalHelper.h"

namespace vandrel {

Ref<BgStarManager> BgStarManager::instance;

void BgStarManager::OnWake() {
  auto& kept = GlobalHelper::persistentObjects();
  // The first one skips the name check; a later one with a new name is kept but leaves `instance`
  // alone.
  if (instance && instance.get() != this) {
    for (const auto& obj : kept) {
      if (obj && obj.get() != gameObject() && obj->name() == gameObject()->name()) {
        Object::DestroyNow(gameObject());
        return;
      }
    }
  } else {
    instance = this;
  }
  Object::KeepAcrossLoads(gameObject());
  kept.emplace_back(gameObject());
}

void BgStarManager::OnUpdate() {
  if (!instance) instance = this;
}

}  // namespace vandrel
