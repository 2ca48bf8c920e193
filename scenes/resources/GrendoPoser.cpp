/*
 * Computes joint angles and a vertical bob from a state name and a time, and writes them to the
 * grendo's transforms. OnUpdate only marks the joints as due; Drive later reads the animator
 * through CurrentPose, which mixes two poses during a transition, and passes the result to Apply.
 */
#include "scenes/resources/GrendoPoser.h"

#include <cmath>

#include "platform/anim/Animator.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"

namespace vandrel {

namespace {

// The phase is in whole turns, so 0.25 starts the wave at its peak.
float Wave(float seconds, float hertz, float phase = 0) {
  return std::sin(2.0f * Mathf::PI * (hertz * seconds + phase));
}

}  // namespace

GrendoPoser::Pose GrendoPoser::PoseFor(std::string_view state, float t) {
  Pose p;
  if (state == "dead") {
    // Rolls over within half a second and stays belly up, jaw hanging open.
    float k = Mathf::Clamp01(t / 0.5f);
    p.euler[Trunk] = {0, 0, 180 * k};
    p.euler[Jaw] = {28 * k, 0, 0};
    p.euler[FinL] = {0, 0, 10};
    p.euler[FinR] = {0, 0, -10};
    return p;
  }
  if (state == "Bite") {
    // Shifts the sine to 0 to 1, so the jaw angle stays between 0 and 35 degrees.
    float snap = 0.5f + 0.5f * Wave(t, 3.0f);
    p.euler[Jaw] = {35 * snap, 0, 0};
    p.euler[Trunk] = {-6 * snap, 5 * Wave(t, 1.5f), 0};
    p.euler[Tail] = {0, 14 * Wave(t, 3.0f), 0};
    p.euler[FinL] = {0, 0, 20 * Wave(t, 3.0f)};
    p.euler[FinR] = {0, 0, -20 * Wave(t, 3.0f)};
    p.bob = 0.03f * Wave(t, 1.5f);
    return p;
  }
  // Any state name not handled above swims, including unknown ones.
  const bool turning = state == "Turn";
  const float hz = turning ? 3.2f : 1.4f;
  const float tail = turning ? 35.0f : 22.0f;
  p.euler[Tail] = {0, tail * Wave(t, hz), 0};
  p.euler[Trunk] = {0, -5 * Wave(t, hz), 3 * Wave(t, hz * 0.5f)};
  p.euler[Jaw] = {6 + 5 * Wave(t, 0.5f), 0, 0};
  p.euler[FinL] = {0, 0, 25 * Wave(t, hz, 0.25f)};
  p.euler[FinR] = {0, 0, -25 * Wave(t, hz, 0.25f)};
  p.bob = 0.04f * Wave(t, 0.6f);
  return p;
}

GrendoPoser::Pose GrendoPoser::CurrentPose() const {
  if (!animator_) animator_ = GetComponent<Animator>();
  const Animator* animator = animator_.get();
  if (!animator || !animator->controller()) return PoseFor("Swim", 0);
  Pose now = PoseFor(animator->currentState(), animator->currentStateTime());
  if (!animator->isInTransition()) return now;
  const AnimatorState* prev = animator->controller()->FindState(animator->previousState());
  // PoseFor wants seconds, so the normalised time is scaled by the state's length: 0.5 of a 0.6
  // second state is 0.3.
  Pose before = PoseFor(animator->previousState(), animator->previousNormalizedTime() * (prev ? prev->length : 1.0f));
  float w = animator->blendWeight();
  Pose out;
  for (std::size_t i = 0; i < out.euler.size(); ++i) out.euler[i] = Vector3::Lerp(before.euler[i], now.euler[i], w);
  out.bob = Mathf::Lerp(before.bob, now.bob, w);
  return out;
}

void GrendoPoser::OnUpdate() {
  Bind(joints);
  DriveLater();
}

void GrendoPoser::Apply(const Pose& pose) {
  for (std::size_t i = 0; i < joints.size(); ++i) {
    if (Transform* j = joints[i].get()) j->SetLocalRotation(Quaternion::Euler(pose.euler[i]));
  }
  if (Transform* trunk = joints[Trunk].get()) {
    Vector3 p = trunk->localPosition();
    // Sets the height from the rest value instead of adding to the current one, so the bob never
    // builds up.
    trunk->SetLocalPosition({p.x, trunkRestY + pose.bob, p.z});
  }
}

}  // namespace vandrel
