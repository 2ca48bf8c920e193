/*
 * Keeps time for a model's animation states and holds its parameter values. SetController loads
 * the default state and parameters, CrossFade swaps the current state and keeps the old one as the
 * fade source, and Advance moves both on until the fade ends. An empty state name means "none"
 * throughout: no current state makes Advance idle, and no previous state means no fade. On waking,
 * the animator registers with the world's module, which drives Advance.
 */
#include "platform/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/AnimatorModule.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace vandrel {

void Animator::OnWake() {
  if (World* w = World::CurrentOrNull()) w->GetModule<AnimatorModule>().Register(this);
}

void Animator::SetController(std::shared_ptr<AnimatorController> controller) {
  // Assigning the same controller again must not restart the state or lose parameter values.
  if (controller == controller_) return;
  controller_ = std::move(controller);
  current_ = Playing{};
  previous_ = Playing{};
  fadeDuration_ = fadeElapsed_ = 0;
  floats_.clear();
  bools_.clear();
  if (!controller_) return;
  if (const AnimatorState* s = controller_->defaultState()) {
    current_.name = s->name;
    current_.length = s->length;
    current_.stateSpeed = s->speed;
    current_.loop = s->loop;
  }
  for (const auto& p : controller_->parameters()) {
    if (p.type == AnimatorParameterType::Float) {
      floats_[p.name] = p.defaultFloat;
    } else {
      bools_[p.name] = p.defaultBool;
    }
  }
}

bool Animator::HasState(std::string_view name) const { return controller_ && controller_->FindState(name); }

void Animator::CrossFade(std::string_view state, float seconds) {
  if (!controller_) {
    Log::Warning("the animator of " + name() + " has no controller");
    return;
  }
  const AnimatorState* s = controller_->FindState(state);
  if (!s) {
    Log::Warning("the animator of " + name() + " has no state " + std::string(state));
    return;
  }
  if (seconds > 0 && !current_.name.empty()) {
    // Copied before the current state is overwritten below. A fade started during another one
    // drops the older source, so at most two states are blended.
    previous_ = current_;
    fadeDuration_ = seconds;
  } else {
    previous_ = Playing{};
    fadeDuration_ = 0;
  }
  fadeElapsed_ = 0;
  current_.name = s->name;
  current_.time = 0;
  current_.length = s->length;
  current_.stateSpeed = s->speed;
  current_.loop = s->loop;
}

// A parameter of the other type is treated like a missing one: logged, with null returned, so
// setters skip the write.
const AnimatorParameter* Animator::Parameter(std::string_view param, AnimatorParameterType type) const {
  const AnimatorParameter* p = controller_ ? controller_->FindParameter(param) : nullptr;
  if (!p || p->type != type) {
    Log::Warning("the animator of " + name() + " has no " +
                 (type == AnimatorParameterType::Float ? "float" : "bool") + " parameter " + std::string(param));
    return nullptr;
  }
  return p;
}

void Animator::SetFloat(std::string_view param, float value) {
  if (const AnimatorParameter* p = Parameter(param, AnimatorParameterType::Float)) floats_[p->name] = value;
}

float Animator::GetFloat(std::string_view param) const {
  // SetController has filled in the declared parameters, so a miss here means an unknown name or
  // wrong type, and the lookup below logs it.
  auto it = floats_.find(param);
  if (it != floats_.end()) return it->second;
  const AnimatorParameter* p = Parameter(param, AnimatorParameterType::Float);
  return p ? p->defaultFloat : 0.0f;
}

void Animator::SetBool(std::string_view param, bool value) {
  if (const AnimatorParameter* p = Parameter(param, AnimatorParameterType::Bool)) bools_[p->name] = value;
}

bool Animator::GetBool(std::string_view param) const {
  auto it = bools_.find(param);
  if (it != bools_.end()) return it->second;
  const AnimatorParameter* p = Parameter(param, AnimatorParameterType::Bool);
  return p && p->defaultBool;
}

// With length 2 and time 3, a looping state gives 1.5 and a held one gives 1.
float Animator::Normalized(const Playing& p) noexcept {
  if (p.name.empty() || p.length <= 0) return 0.0f;
  float n = p.time / p.length;
  return p.loop ? n : std::min(n, 1.0f);
}

float Animator::normalizedTime() const noexcept { return Normalized(current_); }

float Animator::previousNormalizedTime() const noexcept { return Normalized(previous_); }

// 0.1 seconds into a fade of 0.5 the weight is 0.2; without a fade it is 1.
float Animator::blendWeight() const noexcept {
  if (!isInTransition() || fadeDuration_ <= 0) return 1.0f;
  return std::clamp(fadeElapsed_ / fadeDuration_, 0.0f, 1.0f);
}

void Animator::Advance(float seconds) {
  // Written as a negation so that NaN is turned away along with zero and negative steps.
  if (!(seconds > 0) || current_.name.empty()) return;
  // A negative speed counts as 0. The fade runs on this scaled time too, so speed 2 halves its
  // duration, while a state's own speed does not affect it.
  float dt = seconds * std::max(0.0f, speed);
  current_.time += dt * current_.stateSpeed;
  if (isInTransition()) {
    previous_.time += dt * previous_.stateSpeed;
    fadeElapsed_ += dt;
    if (fadeElapsed_ >= fadeDuration_) {
      // Clearing the name is what ends the transition for isInTransition.
      previous_ = Playing{};
      fadeDuration_ = fadeElapsed_ = 0;
    }
  }
}

}  // namespace vandrel
