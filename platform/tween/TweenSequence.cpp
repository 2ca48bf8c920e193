/*
 * Builds a sequence's timeline by moving tweens out of the manager into the sequence node, as
 * entries with a start time. Take checks and transfers a tween, then Place files it and stretches
 * the node's duration, which doubles as the point where the next Append goes. A refused call
 * changes nothing in the timeline and still returns the sequence, so a chain of calls carries on.
 */
#include "platform/tween/TweenSequence.h"

#include <algorithm>

#include "platform/tween/TweenManager.h"
#include "platform/tween/TweenNode.h"

namespace vandrel {

namespace {
void Place(detail::TweenNode& sequence, double at, std::unique_ptr<detail::TweenNode> part) {
  at = std::max(0.0, at) + part->delay;  // a part's delay is where it sits on the timeline
  part->delay = 0;
  part->delayLeft = 0;
  // Must come before FullDuration(), so an endless part counts as one pass and the timeline keeps
  // a finite end.
  if (part->loops < 0) part->loops = 1;
  sequence.duration = std::max(sequence.duration, at + part->FullDuration());
  detail::SequenceEntry entry;
  entry.at = at;
  entry.node = std::move(part);
  sequence.entries.push_back(std::move(entry));
}
}  // namespace

// A part can join only a sequence of the same world that has not started yet.
TweenSequence::Taken TweenSequence::Take(const TweenHandle& tween) {
  detail::TweenNode* sequence = Resolve();
  // These checks run before Release, so a tween refused here stays with the manager.
  if (!sequence || !sequence->isSequence || sequence->delayDone) return {};
  if (tween.manager() != manager() || tween == *this) return {};
  auto part = manager()->Release(tween.index_, tween.generation_);
  if (!part) return {};
  return {sequence, std::move(part)};
}

TweenSequence& TweenSequence::Append(const TweenHandle& tween) {
  auto [sequence, part] = Take(tween);
  if (!part) return *this;
  // Saved before Place moves the end, and without the part's delay: appending at 2 with a delay of
  // 0.5 starts the part at 2.5, yet a Join after it counts from 2.
  sequence->lastAppendAt = sequence->duration;
  Place(*sequence, sequence->duration, std::move(part));
  return *this;
}

TweenSequence& TweenSequence::Join(const TweenHandle& tween) {
  auto [sequence, part] = Take(tween);
  if (part) Place(*sequence, sequence->lastAppendAt, std::move(part));
  return *this;
}

TweenSequence& TweenSequence::Insert(float seconds, const TweenHandle& tween) {
  auto [sequence, part] = Take(tween);
  if (part) Place(*sequence, detail::ToSeconds(seconds), std::move(part));
  return *this;
}

TweenSequence& TweenSequence::AppendInterval(float seconds) {
  detail::TweenNode* sequence = Resolve();
  // Only the end moves, so the next Append starts after the gap while Join still goes to the last
  // appended start.
  if (sequence && sequence->isSequence && !sequence->delayDone) sequence->duration += detail::ToSeconds(seconds);
  return *this;
}

TweenSequence& TweenSequence::AppendCallback(std::function<void()> fn) {
  detail::TweenNode* sequence = Resolve();
  if (!sequence) return *this;
  return InsertCallback(static_cast<float>(sequence->duration), std::move(fn));
}

TweenSequence& TweenSequence::InsertCallback(float seconds, std::function<void()> fn) {
  detail::TweenNode* sequence = Resolve();
  if (!sequence || !sequence->isSequence || sequence->delayDone) return *this;
  detail::SequenceEntry entry;
  entry.at = detail::ToSeconds(seconds);
  entry.callback = std::move(fn);
  sequence->duration = std::max(sequence->duration, entry.at);
  sequence->entries.push_back(std::move(entry));
  return *this;
}

}  // namespace vandrel
