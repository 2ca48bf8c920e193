#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/tween/Ease.h"
#include "platform/tween/TweenHandle.h"
#include "platform/tween/TweenTarget.h"
#include "platform/tween/Tweener.h"

namespace vandrel::detail {

struct TweenNode;

// One place on a sequence's timeline: a tween, or a callback.
struct SequenceEntry {
  double at = 0;
  std::unique_ptr<TweenNode> node;
  std::function<void()> callback;
  bool fired = false;  // callback called, or the part's completion reported, in the current pass
};

// The engine side of a tween (one tweener) or of a sequence (a timeline of entries). Time inside a
// tween runs 0..duration per loop; positions over all loops run 0..duration*loops.
struct TweenNode {
  // Settings.
  TweenTarget target;
  std::unique_ptr<Tweener> tweener;
  bool isSequence = false;
  std::vector<SequenceEntry> entries;
  double lastAppendAt = 0;
  double duration = 0;
  double delay = 0;
  int loops = 1;
  LoopType loopType = LoopType::Restart;
  Ease ease = kDefaultEase;
  bool relative = false;
  UpdateClock clock = UpdateClock::Normal;
  std::function<void()> onComplete;
  std::function<void(TweenEnd)> onEnd;

  // State.
  bool paused = false;
  bool delayDone = false;  // the delay has run out
  bool begun = false;      // start values taken
  bool ended = false;
  bool busy = false;  // inside its own step (callbacks may run)
  bool completeRequested = false;
  double delayLeft = 0;
  double elapsed = 0;
  int seqLoop = 0;
  double seqPos = 0;

  [[nodiscard]] bool infinite() const noexcept { return loops < 0; }
  // Seconds over all loops (one loop for a tween without end).
  [[nodiscard]] double FullDuration() const noexcept;
  // Whether every target in it still exists.
  [[nodiscard]] bool TargetsAlive() const;
  // Whether it (or a part of it) changes `t`.
  [[nodiscard]] bool Targets(const TweenTarget& t) const;
  [[nodiscard]] bool started() const noexcept { return begun; }

  // Plays `seconds` more (the delay first). Once the end is reached, the time past it comes back as
  // `leftover`, so whoever steps this loses nothing at the boundary.
  struct StepResult {
    enum class Kind { Running, Completed, TargetGone } kind = Kind::Running;
    double leftover = 0;
  };
  StepResult Advance(double seconds);

  // Moves to position `e` (0..FullDuration, forward in time), writing the targets. False when a
  // target is gone (nothing is written then). Stops early once `root` has ended.
  bool GoTo(double e, TweenNode& root);
  // Moves to the end values: the end of the last loop, or of the current one for a tween without end.
  bool Finish(TweenNode& root);

 private:
  bool ApplyLeaf(double fraction);
  bool Sweep(double from, double to, TweenNode& root);
};

// Loop index and position within that loop (already turned round for the back half of a yoyo).
struct LoopPhase {
  int loop = 0;
  double position = 0;
};
[[nodiscard]] LoopPhase PhaseAt(double e, double duration, int loops, LoopType type) noexcept;
// Seconds as the caller gave them (negative and NaN read as 0).
[[nodiscard]] double ToSeconds(float seconds) noexcept;

}  // namespace vandrel::detail
