/*
 * Holds the named states and typed parameters that animators look up. Both lists go through the
 * same two helpers, one that adds or replaces by name and one that searches in order. The default
 * state is stored as an index, so it follows the slot and not the name.
 */
#include "platform/anim/AnimatorController.h"

#include <algorithm>
#include <string_view>
#include <utility>
#include <vector>

namespace vandrel {

namespace {

// States and parameters are keyed by name: adding one again replaces it in place.
template <class T>
void AddOrReplaceByName(std::vector<T>& list, T item) {
  for (auto& existing : list) {
    if (existing.name == item.name) {
      // Keeping the slot matters: the default index still points at the state of this name after
      // it is replaced.
      existing = std::move(item);
      return;
    }
  }
  list.push_back(std::move(item));
}

// The pointer leads into the vector, so adding another item can make it invalid.
template <class T>
const T* FindByName(const std::vector<T>& list, std::string_view name) noexcept {
  for (const auto& item : list)
    if (item.name == name) return &item;
  return nullptr;
}

}  // namespace

AnimatorController& AnimatorController::AddState(std::string name, float length, bool loop, float speed) {
  // A length of 0 or less becomes 1 second, so play-through counts never divide by zero.
  AddOrReplaceByName(states_, AnimatorState{std::move(name), length > 0 ? length : 1.0f, loop, speed});
  return *this;
}

AnimatorController& AnimatorController::AddParameter(AnimatorParameter p) {
  AddOrReplaceByName(parameters_, std::move(p));
  return *this;
}

AnimatorController& AnimatorController::AddFloat(std::string name, float defaultValue) {
  AnimatorParameter p;
  p.name = std::move(name);
  p.type = AnimatorParameterType::Float;
  p.defaultFloat = defaultValue;
  return AddParameter(std::move(p));
}

AnimatorController& AnimatorController::AddBool(std::string name, bool defaultValue) {
  AnimatorParameter p;
  p.name = std::move(name);
  p.type = AnimatorParameterType::Bool;
  p.defaultBool = defaultValue;
  return AddParameter(std::move(p));
}

// An unknown name returns false and leaves the earlier default; the state must be added first.
bool AnimatorController::SetDefaultState(std::string_view name) {
  for (std::size_t i = 0; i < states_.size(); ++i) {
    if (states_[i].name == name) {
      defaultIndex_ = i;
      return true;
    }
  }
  return false;
}

const AnimatorState* AnimatorController::FindState(std::string_view name) const noexcept {
  return FindByName(states_, name);
}

const AnimatorParameter* AnimatorController::FindParameter(std::string_view name) const noexcept {
  return FindByName(parameters_, name);
}

const AnimatorState* AnimatorController::defaultState() const noexcept {
  if (states_.empty()) return nullptr;
  return &states_[std::min(defaultIndex_, states_.size() - 1)];
}

}  // namespace vandrel
