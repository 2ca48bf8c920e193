#pragma once

#include <array>
#include <string>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

namespace vandrel {

class Animator;
class Transform;

// Moves a stick figure's joints from the Animator on the same object: its state, the state's time
// and the parameters the game sets ("Speed_f", "Jump_b", the climb flag). Lives on the model's root.
class FigurePoser : public Component, private TransformDriver {
 public:
  enum Joint { Hips, Head, ArmL, ForearmL, ArmR, ForearmR, LegL, ShinL, LegR, ShinR, kJointCount };
  static constexpr std::array<const char*, kJointCount> kJointNames = {
      "Hips", "Head", "ArmL", "ForearmL", "ArmR", "ForearmR", "LegL", "ShinL", "LegR", "ShinR"};

  // Local Euler angles of every joint and the hips' lift above their rest height.
  struct Pose {
    std::array<Vector3, kJointCount> euler{};
    float lift = 0;
  };
  // What the parameters say, read once per frame from the animator.
  struct Inputs {
    float speed = 0;
    bool jump = false;
    bool climb = false;
  };

  std::array<Ref<Transform>, kJointCount> joints;
  float hipsRestY = 0.46f;
  std::string climbBool = "Climb_b";

  // The pose of `state` at `seconds` into it. Unknown states stand at rest, breathing.
  [[nodiscard]] static Pose PoseFor(std::string_view state, float seconds, const Inputs& in);
  [[nodiscard]] static Pose Blend(const Pose& a, const Pose& b, float t);
  // The pose the animator asks for now, cross-fades included; the rest pose without an animator.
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
