#include "platform/tween/TweenNode.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace vandrel::detail {

namespace {
// Step boundaries land on exact sums of frame times; this keeps 30 steps of 0.02 equal to 0.6.
constexpr double kTimeSlack = 1e-9;
}  // namespace

LoopPhase PhaseAt(double e, double duration, int loops, LoopType type) noexcept {
  if (duration <= 0) return {std::max(loops, 1) - 1, 0};
  // A loop owns the end of its span: at exactly one duration the first loop shows its end values,
  // and the next loop begins with whatever time comes after.
  double n = e <= kTimeSlack ? 0 : std::ceil(e / duration - kTimeSlack) - 1;
  if (n < 0) n = 0;
  if (n > 1e9) n = 1e9;
  int loop = static_cast<int>(n);
  double r = std::clamp(e - n * duration, 0.0, duration);
  if (loops > 0 && loop >= loops) {
    loop = loops - 1;
    r = duration;
  }
  bool back = type == LoopType::Yoyo && (loop % 2) == 1;
  return {loop, back ? duration - r : r};
}

double ToSeconds(float seconds) noexcept {
  if (!(seconds > 0)) return 0;
  // To the microsecond, so 0.1f means 0.1 and sums of fixed steps land on it exactly.
  return std::nearbyint(static_cast<double>(seconds) * 1e6) / 1e6;
}

double TweenNode::FullDuration() const noexcept { return infinite() ? duration : duration * loops; }

bool TweenNode::TargetsAlive() const {
  if (!target.alive()) return false;
  for (const auto& entry : entries)
    if (entry.node && !entry.node->TargetsAlive()) return false;
  return true;
}

bool TweenNode::Targets(const TweenTarget& t) const {
  if (target.Matches(t)) return true;
  for (const auto& entry : entries)
    if (entry.node && entry.node->Targets(t)) return true;
  return false;
}

bool TweenNode::ApplyLeaf(double fraction) {
  if (!target.alive()) return false;
  if (!begun) {
    begun = true;
    if (tweener) tweener->Begin(relative);
  }
  auto f = static_cast<float>(std::clamp(fraction, 0.0, 1.0));
  if (tweener) tweener->Apply(EaseValue(ease, f), f);
  return true;
}

TweenNode::StepResult TweenNode::Advance(double seconds) {
  using Kind = StepResult::Kind;
  if (!TargetsAlive()) return {Kind::TargetGone, 0};
  if (!delayDone) {
    delayLeft -= seconds;
    if (delayLeft > kTimeSlack) return {Kind::Running, 0};
    seconds = std::max(0.0, -delayLeft);
    delayLeft = 0;
    delayDone = true;
  }
  double full = FullDuration();
  // A tween without end but also without length would spin forever: it ends at once instead.
  bool ends = !infinite() || duration <= 0;
  double leftover = 0;
  elapsed += seconds;
  bool done = ends && elapsed + kTimeSlack >= full;
  if (done) {
    leftover = std::max(0.0, elapsed - full);
    elapsed = full;
  }
  if (!GoTo(elapsed, *this)) return {Kind::TargetGone, 0};
  return {done ? Kind::Completed : Kind::Running, leftover};
}

bool TweenNode::GoTo(double e, TweenNode& root) {
  if (!isSequence) {
    LoopPhase p = PhaseAt(e, duration, loops, loopType);
    return ApplyLeaf(duration > 0 ? p.position / duration : 1.0);
  }
  if (!TargetsAlive()) return false;
  LoopPhase p = PhaseAt(e, duration, loops, loopType);
  bool first = !begun;
  begun = true;
  while (seqLoop < p.loop) {
    double loopEnd = (loopType == LoopType::Yoyo && seqLoop % 2 == 1) ? 0 : duration;
    if (!Sweep(seqPos, loopEnd, root)) return false;
    if (root.ended) return true;
    ++seqLoop;
    if (loopType == LoopType::Restart) {
      if (!Sweep(duration, 0, root)) return false;
      seqPos = 0;
    } else {
      seqPos = loopEnd;
    }
    first = false;
  }
  // Only a part of a sequence that plays back and forth is ever moved back over its own loops.
  while (seqLoop > p.loop) {
    double loopStart = (loopType == LoopType::Yoyo && seqLoop % 2 == 1) ? duration : 0;
    if (!Sweep(seqPos, loopStart, root)) return false;
    if (root.ended) return true;
    --seqLoop;
    seqPos = (loopType == LoopType::Yoyo && seqLoop % 2 == 1) ? 0 : duration;
    if (loopType == LoopType::Restart && !Sweep(0, duration, root)) return false;
  }
  if (first || p.position != seqPos) {
    if (!Sweep(seqPos, p.position, root)) return false;
  }
  seqPos = p.position;
  return true;
}

bool TweenNode::Finish(TweenNode& root) {
  if (!infinite()) return GoTo(FullDuration(), root);
  if (!isSequence) return ApplyLeaf(1.0);
  if (!TargetsAlive()) return false;
  begun = true;
  return Sweep(seqPos, duration, root);
}

// Writes every part whose span meets [from, to]: forward in the order they were added, backward in
// the reverse order, so the part that ran last has the last word on a shared value.
bool TweenNode::Sweep(double from, double to, TweenNode& root) {
  if (to >= from) {
    for (size_t i = 0; i < entries.size(); ++i) {
      SequenceEntry& entry = entries[i];
      if (entry.at > to + kTimeSlack) continue;
      if (!entry.node) {
        if (!entry.fired) {
          entry.fired = true;
          if (entry.callback) {
            auto fn = entry.callback;  // the callback may kill this sequence and free nothing else
            fn();
          }
        }
      } else {
        TweenNode& part = *entry.node;
        double partEnd = entry.at + part.FullDuration();
        if (partEnd < from - kTimeSlack && part.begun) continue;
        if (!part.GoTo(std::clamp(to - entry.at, 0.0, part.FullDuration()), root)) return false;
        if (!root.ended && to + kTimeSlack >= partEnd && !entry.fired) {
          entry.fired = true;
          if (part.onComplete) {
            auto fn = part.onComplete;
            fn();
          }
        }
      }
      if (root.ended) return true;
    }
    return true;
  }
  for (size_t k = entries.size(); k-- > 0;) {
    SequenceEntry& entry = entries[k];
    if (entry.at > from + kTimeSlack) continue;
    if (!entry.node) {
      if (entry.at > to || to <= 0) entry.fired = false;
      continue;
    }
    TweenNode& part = *entry.node;
    double partEnd = entry.at + part.FullDuration();
    if (partEnd < to - kTimeSlack) continue;
    if (!part.GoTo(std::clamp(to - entry.at, 0.0, part.FullDuration()), root)) return false;
    if (to < partEnd || to <= 0) entry.fired = false;
    if (root.ended) return true;
  }
  return true;
}

}  // namespace vandrel::detail
