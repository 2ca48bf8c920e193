#pragma once

#include <array>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

namespace vandrel {

// Moves, turns and scales its own object towards targets, linearly, without the tween manager:
// five independent channels (world position, world angles, local scale, local position, local
// angles), each stepped once per frame. Idle until a channel is started.
class ZelkTransformTween : public Component {
 public:
  enum Channel { kPosition = 0, kRotation = 1, kScale = 2, kLocalPosition = 3, kLocalRotation = 4, kChannels = 5 };

  Ref<Transform> target;
  // From this many degrees apart a rotation target is moved a full turn towards the current angle;
  // 0 or less turns that off.
  float angleWrap = 250.0f;
  std::array<float, kChannels> remaining{};
  std::array<Vector3, kChannels> targets{};
  std::array<bool, kChannels> active{};

  void MoveTo(Vector3 to, float seconds) { StartChannelTween(kPosition, to, seconds); }
  void RotateTo(Vector3 toEuler, float seconds) { StartChannelTween(kRotation, toEuler, seconds); }
  void ScaleTo(Vector3 to, float seconds) { StartChannelTween(kScale, to, seconds); }
  void MoveLocalTo(Vector3 to, float seconds) { StartChannelTween(kLocalPosition, to, seconds); }
  void RotateLocalTo(Vector3 toEuler, float seconds) { StartChannelTween(kLocalRotation, toEuler, seconds); }
  // Every running channel lands on its target at the next frame.
  void CompleteAll();

  // A running channel with the same target is left alone; another target adds its time to what is left.
  void StartChannelTween(int channel, Vector3 to, float seconds);
  [[nodiscard]] bool NeedsTween(int channel, Vector3 to) const;
  void StepChannel(int channel, float fraction);
  void WrapTargetAngles(int channel, Vector3 current);

 protected:
  void OnStart() override;
  void OnUpdate() override;

 private:
  [[nodiscard]] Vector3 Current(int channel) const;
  void Write(int channel, Vector3 value);
};

}  // namespace vandrel
