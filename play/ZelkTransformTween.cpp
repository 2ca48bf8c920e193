/*
 * Starting a channel stores its target and adds to its remaining seconds. Each OnUpdate then
 * covers the share dt / remaining of the distance still left, reading the transform afresh, so
 * nothing needs to remember where the movement began.
 */
#include "play/ZelkTransformTween.h"

#include <cmath>

#include "platform/core/Time.h"

namespace vandrel {

void ZelkTransformTween::OnStart() { target = transform(); }

void ZelkTransformTween::CompleteAll() {
  if (!target) return;
  // With nothing remaining, the next OnUpdate takes its final branch and writes the target; the
  // active flags must stay set for that.
  remaining.fill(0.0f);
}

bool ZelkTransformTween::NeedsTween(int channel, Vector3 to) const {
  // This range check also protects the array accesses in StartChannelTween, which calls here
  // first.
  if (!target || channel < 0 || channel >= kChannels) return false;
  if (active[channel] && targets[channel] == to) return false;
  return Current(channel) != to;
}

void ZelkTransformTween::StartChannelTween(int channel, Vector3 to, float seconds) {
  if (!NeedsTween(channel, to)) return;
  // Retargeting with 0.5 s left and 1 s asked for leaves 1.5 s.
  remaining[channel] += seconds;
  targets[channel] = to;
  active[channel] = true;
}

void ZelkTransformTween::OnUpdate() {
  if (!target) return;
  const float dt = Time::deltaTime();
  for (int c = 0; c < kChannels; ++c) {
    if (!active[c]) continue;
    float fraction;
    // This also catches a remaining time of zero, so the division below never has a zero divisor.
    if (dt >= remaining[c]) {
      remaining[c] = 0;
      active[c] = false;
      fraction = 1;
    } else {
      // With 1 s left and frames of 0.25 s, the shares are 1/4, then 1/3, then 1/2, then all:
      // equal distances each frame.
      fraction = dt / remaining[c];
      remaining[c] -= dt;
    }
    StepChannel(c, fraction);
  }
}

void ZelkTransformTween::StepChannel(int channel, float fraction) {
  if (!target) return;
  const Vector3 current = Current(channel);
  // Wrapping must come before the write, because it shifts the stored target that the step is
  // measured against.
  if (channel == kRotation || channel == kLocalRotation) WrapTargetAngles(channel, current);
  Write(channel, current + (targets[channel] - current) * fraction);
}

void ZelkTransformTween::WrapTargetAngles(int channel, Vector3 current) {
  if (angleWrap <= 0) return;
  Vector3& to = targets[channel];
  float* t[3] = {&to.x, &to.y, &to.z};
  const float c[3] = {current.x, current.y, current.z};
  // From 350 to a target of 10 the gap is 340; with a wrap of 250 the target becomes 370, and the
  // turn is 20 degrees forward.
  for (int i = 0; i < 3; ++i)
    if (std::fabs(c[i] - *t[i]) >= angleWrap) *t[i] += c[i] < *t[i] ? -360.0f : 360.0f;
}

Vector3 ZelkTransformTween::Current(int channel) const {
  const Transform* t = target.get();
  switch (channel) {
    case kPosition:
      return t->position();
    case kRotation:
      return t->eulerAngles();
    case kScale:
      return t->localScale();
    case kLocalPosition:
      return t->localPosition();
    default:
      return t->localEulerAngles();
  }
}

void ZelkTransformTween::Write(int channel, Vector3 value) {
  Transform* t = target.get();
  switch (channel) {
    case kPosition:
      t->SetPosition(value);
      break;
    case kRotation:
      t->SetEulerAngles(value);
      break;
    case kScale:
      t->SetLocalScale(value);
      break;
    case kLocalPosition:
      t->SetLocalPosition(value);
      break;
    default:
      t->SetLocalEulerAngles(value);
      break;
  }
}

}  // namespace vandrel
