#include "platform/anim/AnimatorController.h"

#include <algorithm>

namespace vandrel {

AnimatorController& AnimatorController::AddState(std::string name, float length, bool loop, float speed) {
  AnimatorState s{std::move(name), length > 0 ? length : 1.0f, loop, speed};
  for (auto& existing : states_) {
    if (existing.name == s.name) {
      existing = std::move(s);
      return *this;
    }
  }
  states_.push_back(std::move(s));
  return *this;
}

AnimatorController& AnimatorController::AddParameter(AnimatorParameter p) {
  for (auto& existing : parameters_) {
    if (existing.name == p.name) {
      existing = std::move(p);
      return *this;
    }
  }
  parameters_.push_back(std::move(p));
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
  for (const auto& s : states_)
    if (s.name == name) return &s;
  return nullptr;
}

const AnimatorParameter* AnimatorController::FindParameter(std::string_view name) const noexcept {
  for (const auto& p : parameters_)
    if (p.name == name) return &p;
  return nullptr;
}

const AnimatorState* AnimatorController::defaultState() const noexcept {
  if (states_.empty()) return nullptr;
  return &states_[std::min(defaultIndex_, states_.size() - 1)];
}

}  // namespace vandrel
