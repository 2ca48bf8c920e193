#pragma once

#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/World.h"

namespace vandrel {

class Animator;

// Advances every animator on an active object once per frame, after the game's updates and tasks.
class AnimatorModule final : public WorldModule {
 public:
  explicit AnimatorModule(World& world);
  void RunStage(FrameStage stage) override;
  void Register(Animator* animator);
  [[nodiscard]] int animatorCount() const noexcept { return static_cast<int>(animators_.size()); }

 private:
  World& world_;
  std::vector<Ref<Animator>> animators_;
};

}  // namespace vandrel
