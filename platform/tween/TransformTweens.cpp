/*
 * Builds tweens that move, turn, scale or hop a Transform. Most functions pass a getter and setter
 * pair to On, either directly or through AxisTween for a single component, and On hands them to
 * TweenTo with the transform as the tween's target. The jump needs both the eased and the linear
 * fraction, so it has its own Tweener and is added to the current TweenManager directly. A null
 * transform gives an empty handle throughout.
 */
#include "platform/tween/TransformTweens.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/tween/TweenManager.h"

namespace vandrel {

namespace {

template <typename T, typename Get, typename Set>
TweenHandle On(Transform* t, Get get, Set set, T to, float duration) {
  // This check comes before the tween is created, so the lambdas, which use the pointer unchecked,
  // are not registered for a null transform.
  if (!t) return {};
  return TweenTo(TweenTarget(t), get, set, to, duration);
}

// One axis of a vector property.
template <Vector3 (Transform::*Read)() const, void (Transform::*Write)(Vector3), float Vector3::*Axis>
TweenHandle AxisTween(Transform* t, float to, float duration) {
  return On(
      t, [t] { return (t->*Read)().*Axis; },
      [t](float v) {
        // The whole vector is read again at each step and only one component replaced, so an X and
        // a Y tween can run on the same transform together, and changes made elsewhere to the
        // other axes survive.
        Vector3 p = (t->*Read)();
        p.*Axis = v;
        (t->*Write)(p);
      },
      to, duration);
}

// Moves along a straight line by the eased fraction and adds parabolic hops in y timed by the
// linear one, so easing alters the travel but not the rhythm of the hops. Begin must run before
// Apply, since it sets both ends of the line.
class JumpTweener final : public Tweener {
 public:
  // A count below 1 becomes 1, so there is at least one hop.
  JumpTweener(Transform* t, Vector3 to, float height, int jumps)
      : transform_(t), to_(to), height_(height), jumps_(std::max(jumps, 1)) {}
  void Begin(bool relative) override {
    // Read when the tween begins, not when it is created, so movement in between is taken into
    // account.
    start_ = transform_->localPosition();
    end_ = relative ? start_ + to_ : to_;
  }
  void Apply(float eased, float linear) override {
    Vector3 p = Vector3::LerpUnclamped(start_, end_, eased);
    float hop = linear * static_cast<float>(jumps_);
    // The position within the current hop, 0..1. With 2 jumps, linear 0.25 gives hop 0.5 and phase
    // 0.5, the top of the first hop; linear 0.5 gives hop 1 and phase 0, back on the line.
    float phase = hop - std::floor(hop);
    if (linear >= 1.0f) phase = 0;
    // phase * (1 - phase) peaks at 0.25, so the factor 4 makes the peak exactly height_.
    p.y += height_ * 4.0f * phase * (1.0f - phase);
    transform_->SetLocalPosition(p);
  }

 private:
  Transform* transform_;  // only used while the tween's target (this transform) is alive
  Vector3 to_;
  float height_;
  int jumps_;
  Vector3 start_{}, end_{};
};

}  // namespace

TweenHandle TweenMove(Transform* t, Vector3 to, float duration) {
  return On(t, [t] { return t->position(); }, [t](Vector3 v) { t->SetPosition(v); }, to, duration);
}
TweenHandle TweenMoveX(Transform* t, float to, float duration) {
  return AxisTween<&Transform::position, &Transform::SetPosition, &Vector3::x>(t, to, duration);
}
TweenHandle TweenMoveY(Transform* t, float to, float duration) {
  return AxisTween<&Transform::position, &Transform::SetPosition, &Vector3::y>(t, to, duration);
}
TweenHandle TweenMoveZ(Transform* t, float to, float duration) {
  return AxisTween<&Transform::position, &Transform::SetPosition, &Vector3::z>(t, to, duration);
}

TweenHandle TweenLocalMove(Transform* t, Vector3 to, float duration) {
  return On(t, [t] { return t->localPosition(); }, [t](Vector3 v) { t->SetLocalPosition(v); }, to, duration);
}
TweenHandle TweenLocalMoveX(Transform* t, float to, float duration) {
  return AxisTween<&Transform::localPosition, &Transform::SetLocalPosition, &Vector3::x>(t, to, duration);
}
TweenHandle TweenLocalMoveY(Transform* t, float to, float duration) {
  return AxisTween<&Transform::localPosition, &Transform::SetLocalPosition, &Vector3::y>(t, to, duration);
}
TweenHandle TweenLocalMoveZ(Transform* t, float to, float duration) {
  return AxisTween<&Transform::localPosition, &Transform::SetLocalPosition, &Vector3::z>(t, to, duration);
}

// The angles become a quaternion here, which holds an orientation and not an amount of turning, so
// full turns in toEuler are lost.
TweenHandle TweenRotate(Transform* t, Vector3 toEuler, float duration) {
  return On(t, [t] { return t->rotation(); }, [t](Quaternion q) { t->SetRotation(q); }, Quaternion::Euler(toEuler),
            duration);
}
TweenHandle TweenLocalRotate(Transform* t, Vector3 toEuler, float duration) {
  return On(t, [t] { return t->localRotation(); }, [t](Quaternion q) { t->SetLocalRotation(q); },
            Quaternion::Euler(toEuler), duration);
}

TweenHandle TweenLocalScale(Transform* t, Vector3 to, float duration) {
  return On(t, [t] { return t->localScale(); }, [t](Vector3 v) { t->SetLocalScale(v); }, to, duration);
}
TweenHandle TweenLocalScale(Transform* t, float uniform, float duration) {
  return TweenLocalScale(t, Vector3{uniform, uniform, uniform}, duration);
}
TweenHandle TweenLocalScaleX(Transform* t, float to, float duration) {
  return AxisTween<&Transform::localScale, &Transform::SetLocalScale, &Vector3::x>(t, to, duration);
}
TweenHandle TweenLocalScaleY(Transform* t, float to, float duration) {
  return AxisTween<&Transform::localScale, &Transform::SetLocalScale, &Vector3::y>(t, to, duration);
}
TweenHandle TweenLocalScaleZ(Transform* t, float to, float duration) {
  return AxisTween<&Transform::localScale, &Transform::SetLocalScale, &Vector3::z>(t, to, duration);
}

TweenHandle TweenLocalJump(Transform* t, Vector3 to, float height, int jumps, float duration) {
  if (!t) return {};
  TweenManager* m = TweenManager::Current();
  // Add is called on this pointer, so without a current manager the jump is not created and the
  // handle is empty.
  if (!m) return {};
  return m->Add(TweenTarget(t), std::make_unique<JumpTweener>(t, to, height, jumps), duration);
}

}  // namespace vandrel
