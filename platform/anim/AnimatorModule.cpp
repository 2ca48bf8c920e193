/*
 * Advances the registered animators that are active and enabled once per frame in the Tweens
 * stage, by the world's delta time.
 */
#include "platform/anim/AnimatorModule.h"

#include <algorithm>

#include "platform/anim/Animator.h"

namespace vandrel {

AnimatorModule::AnimatorModule(World& world) : world_(world) { world.AddStageHandler(FrameStage::Tweens, this); }

void AnimatorModule::Register(Animator* animator) { animators_.emplace_back(animator); }

void AnimatorModule::RunStage(FrameStage stage) {
  if (stage != FrameStage::Tweens) return;
  // Animators that no longer exist are dropped here, so they need not unregister themselves.
  animators_.erase(std::remove_if(animators_.begin(), animators_.end(), [](const Ref<Animator>& a) { return !a; }),
                   animators_.end());
  const auto dt = static_cast<float>(world_.deltaTime());
  for (std::size_t i = 0; i < animators_.size(); ++i) {
    Animator* a = animators_[i].get();
    if (a && a->isActiveAndEnabled()) a->Advance(dt);
  }
}

}  // namespace vandrel
