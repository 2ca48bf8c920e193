#include <unordered_set>

#include "platform/core/Ref.h"

namespace vandrel::detail {

namespace {
// References copied while a template is cloned, to be pointed at the copies afterwards.
thread_local std::unordered_set<RefBase*>* activeFixups = nullptr;
}  // namespace

bool CloneInProgress() noexcept { return activeFixups != nullptr; }
void RegisterCloneFixup(RefBase* ref) { activeFixups->insert(ref); }
void UnregisterCloneFixup(RefBase* ref) { activeFixups->erase(ref); }

// Used by Object::Instantiate.
std::unordered_set<RefBase*>* SwapCloneFixups(std::unordered_set<RefBase*>* set) {
  auto* old = activeFixups;
  activeFixups = set;
  return old;
}

}  // namespace vandrel::detail
