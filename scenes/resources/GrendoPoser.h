#pragma once

#include <array>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

namespace vandrel {

class Animator;
class Transform;

// Moves a grendo's body, jaw, tail and fins from the Animator on the same object: it swims, snaps
// its jaw when biting, beats its tail hard when turning away, and rolls belly up when "dead".
class GrendoPoser : public Component, private TransformDriver {
 public:
  enum Joint { Trunk, Jaw, Tail, FinL, FinR, kJointCount };
  static constexpr std::array<const char*, kJointCount> kJointNames = {"Trunk", "Jaw", "Tail", "FinL", "FinR"};

  struct Pose {
    std::array<Vector3, kJointCount> euler{};
    float bob = 0;
  };

  std::array<Ref<Transform>, kJointCount> joints;
  float trunkRestY = 0;

  [[nodiscard]] static Pose PoseFor(std::string_view state, float seconds);
  [[nodiscard]] Pose CurrentPose() const;
  void Apply(const Pose& pose);

 protected:
  // Each frame the joints fall due: the pose is worked out from the animator as it stands when
  // something first draws or reads them, and not at all on frames where nothing does.
  void OnUpdate() override;
  void OnDestroy() override { Unbind(joints); }

 private:
  void Drive() override { Apply(CurrentPose()); }
  mutable Ref<Animator> animator_;  // the animator on this object, found once
};

}  // namespace vandrel
