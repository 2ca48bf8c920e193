#pragma once

namespace vandrel {

// The part of a tween that reads and writes its target. The manager calls Begin once, when the tween
// starts (its first update, or the end of its delay), then Apply on every step. It never calls either
// once the tween's target is gone. Other engine folders derive from this (or use PropertyTweener) to
// add tweens of their own types.
class Tweener {
 public:
  Tweener() = default;
  Tweener(const Tweener&) = delete;
  Tweener& operator=(const Tweener&) = delete;
  virtual ~Tweener() = default;

  // Takes the start values from the target; with `relative` the end values are offsets from them.
  virtual void Begin(bool relative) = 0;
  // Writes the target at eased fraction `eased` (below 0 or above 1 for overshooting curves);
  // `linear` is the plain fraction of the time, 0..1.
  virtual void Apply(float eased, float linear) = 0;
};

}  // namespace vandrel
