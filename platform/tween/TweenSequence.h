#pragma once

#include <functional>
#include <memory>

#include "platform/tween/TweenHandle.h"

namespace vandrel {

// A tween made of other tweens placed on a timeline. Tweens put into a sequence are taken over by it
// (their own handles go inactive); they must not have started yet, and loop without end only once.
// The sequence plays its timeline linearly; each part keeps its own easing.
class TweenSequence : public TweenHandle {
 public:
  TweenSequence() = default;

  // After everything so far.
  TweenSequence& Append(const TweenHandle& tween);
  // At the same time as the last appended one.
  TweenSequence& Join(const TweenHandle& tween);
  // At `seconds` from the start of the sequence.
  TweenSequence& Insert(float seconds, const TweenHandle& tween);
  TweenSequence& AppendInterval(float seconds);
  // Callbacks run when a forward pass reaches them, once per pass (not on the way back of a yoyo).
  TweenSequence& AppendCallback(std::function<void()> fn);
  TweenSequence& InsertCallback(float seconds, std::function<void()> fn);

 private:
  friend class TweenManager;
  explicit TweenSequence(const TweenHandle& h) : TweenHandle(h) {}
  // The sequence, if it can still take parts, and `tween` taken over from the manager.
  struct Taken {
    detail::TweenNode* sequence = nullptr;
    std::unique_ptr<detail::TweenNode> part;
  };
  Taken Take(const TweenHandle& tween);
};

}  // namespace vandrel
