/*
 * Keeps tweens in reusable slots and steps them from two world stages, one per clock. Handles pair
 * a slot index with a generation, which is raised when a tween ends or is released, cutting old
 * handles off. Ending only marks a node; Compact later frees it and recycles the slot, but not
 * while an update is walking the list. Callbacks may create or end tweens mid-step, so nodes are
 * rechecked after code that can run them.
 */
#include "platform/tween/TweenManager.h"

#include <algorithm>
#include <utility>

#include "platform/tween/TweenNode.h"

namespace vandrel {

using detail::TweenNode;

TweenManager::TweenManager(World& world) : world_(world), token_(std::make_shared<LifeToken>()) {
  world_.AddStageHandler(FrameStage::FixedAfterUpdates, this);
  world_.AddStageHandler(FrameStage::Tweens, this);
}

TweenManager::~TweenManager() { token_->alive = false; }

TweenManager* TweenManager::Current() {
  World* w = World::CurrentOrNull();
  if (!w) return nullptr;
  auto& m = w->GetModule<TweenManager>();
  return m.shutDown_ ? nullptr : &m;
}

TweenHandle TweenManager::Adopt(std::unique_ptr<TweenNode> node) {
  if (shutDown_) return {};
  std::uint32_t index;
  if (!free_.empty()) {
    index = free_.back();
    free_.pop_back();
  } else {
    index = static_cast<std::uint32_t>(slots_.size());
    slots_.emplace_back();
  }
  // Taken after emplace_back, which may move the slots. A recycled slot keeps its raised
  // generation: if a tween in slot 3 ended at generation 1, the next one there gets 2 and the old
  // handle no longer resolves.
  Slot& slot = slots_[index];
  slot.node = std::move(node);
  order_.push_back(index);
  return TweenHandle(this, token_, index, slot.generation);
}

TweenHandle TweenManager::Add(TweenTarget target, std::unique_ptr<Tweener> tweener, float duration) {
  auto node = std::make_unique<TweenNode>();
  node->target = std::move(target);
  node->tweener = std::move(tweener);
  node->duration = detail::ToSeconds(duration);
  return Adopt(std::move(node));
}

TweenSequence TweenManager::NewSequence() {
  auto node = std::make_unique<TweenNode>();
  node->isSequence = true;
  node->ease = Ease::Linear;
  return TweenSequence(Adopt(std::move(node)));
}

TweenNode* TweenManager::Resolve(std::uint32_t index, std::uint32_t generation) const {
  if (index >= slots_.size()) return nullptr;
  const Slot& slot = slots_[index];
  if (slot.generation != generation || !slot.node || slot.node->ended) return nullptr;
  return slot.node.get();
}

// A tween can be handed over only while playback has not touched it. Even one without a delay is
// refused after its first Advance, since that sets delayDone.
std::unique_ptr<TweenNode> TweenManager::Release(std::uint32_t index, std::uint32_t generation) {
  TweenNode* node = Resolve(index, generation);
  if (!node || node->delayDone || node->begun || node->busy) return nullptr;
  Slot& slot = slots_[index];
  ++slot.generation;
  return std::move(slot.node);  // the empty slot is freed at the next compaction
}

// Marks the node and raises the generation before any callback, so a handle used inside one is
// already inactive and the tween cannot end twice.
void TweenManager::Finished(std::uint32_t index, TweenEnd how) {
  TweenNode* node = slots_[index].node.get();
  if (!node || node->ended) return;
  node->ended = true;
  ++slots_[index].generation;
  // Taken out first: the callbacks may make tweens (which can move the slots) or end others.
  auto onComplete = std::move(node->onComplete);
  auto onEnd = std::move(node->onEnd);
  if (how == TweenEnd::Completed && onComplete) onComplete();
  if (onEnd) onEnd(how);
}

void TweenManager::EndQuietly(std::uint32_t index) { Finished(index, TweenEnd::Killed); }

void TweenManager::End(std::uint32_t index, bool complete) {
  TweenNode* node = index < slots_.size() ? slots_[index].node.get() : nullptr;
  if (!node || node->ended) return;
  if (!complete) {
    Finished(index, TweenEnd::Killed);
    return;
  }
  if (node->busy) {  // asked from inside its own step: done once that step returns
    node->completeRequested = true;
    return;
  }
  // While busy, a Complete call from a callback inside Finish only sets a flag instead of
  // recursing. A plain kill there still ends the node, hence the check afterwards.
  node->busy = true;
  node->delayDone = true;
  bool ok = node->Finish(*node);
  node->busy = false;
  if (node->ended) return;
  // Finish fails when a target is gone; OnEnd then hears Killed and OnComplete stays silent.
  Finished(index, ok ? TweenEnd::Completed : TweenEnd::Killed);
}

void TweenManager::Step(std::uint32_t index, double seconds) {
  TweenNode* node = slots_[index].node.get();
  if (!node || node->ended) return;
  if (node->paused) {
    // A paused tween still watches its targets, so a caller waiting on OnEnd is released when one
    // is destroyed.
    if (!node->TargetsAlive()) EndQuietly(index);
    return;
  }
  node->busy = true;
  // The node pointer survives slot reallocation because the slot holds it by unique_ptr, and the
  // raised updating_ count keeps Compact from freeing it.
  TweenNode::StepResult r = node->Advance(seconds);
  node->busy = false;
  if (node->ended) return;
  switch (r.kind) {
    case TweenNode::StepResult::Kind::TargetGone:
      EndQuietly(index);
      return;
    case TweenNode::StepResult::Kind::Completed:
      Finished(index, TweenEnd::Completed);
      return;
    case TweenNode::StepResult::Kind::Running:
      if (node->completeRequested) End(index, true);
      return;
  }
}

void TweenManager::Update(UpdateClock clock, double seconds) {
  if (shutDown_) return;
  // Written in the negative so NaN becomes 0 as well.
  if (!(seconds >= 0)) seconds = 0;
  Compact();
  ++updating_;
  const size_t count = order_.size();  // tweens made from here on start at the next update
  for (size_t i = 0; i < count; ++i) {
    std::uint32_t index = order_[i];
    const TweenNode* node = slots_[index].node.get();
    if (!node || node->ended || node->clock != clock) continue;
    Step(index, seconds);
  }
  --updating_;
  Compact();
}

// Filters order_ in place: with 0, 1, 2 listed and 1 ended, 0 and 2 stay and slot 1 goes to free_.
// Skipped during an update, whose loop relies on positions in order_.
void TweenManager::Compact() {
  if (updating_ > 0) return;
  std::vector<std::unique_ptr<TweenNode>> dropped;
  auto keep = order_.begin();
  for (std::uint32_t index : order_) {
    Slot& slot = slots_[index];
    if (slot.node && !slot.node->ended) {
      *keep++ = index;
      continue;
    }
    dropped.push_back(std::move(slot.node));
    free_.push_back(index);
  }
  order_.erase(keep, order_.end());
  dropped.clear();  // after the bookkeeping, in case a captured value's destructor looks at tweens
}

void TweenManager::RunStage(FrameStage stage) {
  if (stage == FrameStage::FixedAfterUpdates) {
    Update(UpdateClock::Fixed, World::kFixedDelta);
  } else if (stage == FrameStage::Tweens) {
    Update(UpdateClock::Normal, world_.deltaTime());
  }
}

void TweenManager::Shutdown() {
  shutDown_ = true;
  token_->alive = false;
  std::vector<Slot> gone;
  // Emptied through a local, so destructors of captured values find an empty, shut-down manager
  // rather than slots being torn down.
  gone.swap(slots_);
  order_.clear();
  free_.clear();
  gone.clear();
}

template <typename Fn>
int TweenManager::ForEachOf(const TweenTarget& target, Fn&& fn) {
  if (target.none() || !target.alive()) return 0;
  // Index and generation pairs are collected first because fn may run callbacks that grow order_
  // or move slots_.
  std::vector<std::pair<std::uint32_t, std::uint32_t>> matched;
  for (std::uint32_t index : order_) {
    const TweenNode* node = slots_[index].node.get();
    if (node && !node->ended && node->Targets(target)) matched.emplace_back(index, slots_[index].generation);
  }
  int n = 0;
  for (auto [index, generation] : matched) {
    // An earlier callback may have ended it already.
    if (TweenNode* node = Resolve(index, generation)) {
      fn(index, *node);
      ++n;
    }
  }
  return n;
}

int TweenManager::KillTweensOf(const TweenTarget& target, bool complete) {
  return ForEachOf(target, [&](std::uint32_t index, TweenNode&) { End(index, complete); });
}

int TweenManager::PauseTweensOf(const TweenTarget& target) {
  return ForEachOf(target, [](std::uint32_t, TweenNode& node) { node.paused = true; });
}

int TweenManager::PlayTweensOf(const TweenTarget& target) {
  return ForEachOf(target, [](std::uint32_t, TweenNode& node) { node.paused = false; });
}

int TweenManager::CountTweensOf(const TweenTarget& target) const {
  if (target.none() || !target.alive()) return 0;
  int n = 0;
  for (std::uint32_t index : order_) {
    const TweenNode* node = slots_[index].node.get();
    if (node && !node->ended && node->Targets(target)) ++n;
  }
  return n;
}

// Works from a snapshot, so tweens made by callbacks are left alone. With A, B and C active and
// A's OnEnd killing B, the result is 2.
int TweenManager::KillAll(bool complete) {
  std::vector<std::pair<std::uint32_t, std::uint32_t>> all;
  for (std::uint32_t index : order_)
    if (slots_[index].node && !slots_[index].node->ended) all.emplace_back(index, slots_[index].generation);
  int n = 0;
  for (auto [index, generation] : all) {
    if (Resolve(index, generation)) {
      End(index, complete);
      ++n;
    }
  }
  return n;
}

// Counted rather than read from order_.size(), since ended and released entries stay listed until
// compaction. Paused and delayed tweens count too.
int TweenManager::activeCount() const {
  int n = 0;
  for (std::uint32_t index : order_)
    if (slots_[index].node && !slots_[index].node->ended) ++n;
  return n;
}

// ---- the current world's manager ----------------------------------------------------------------

namespace {
// Unlike Current, it may return a manager that has shut down; its lists are empty then, so the
// by-target calls give 0.
TweenManager* Existing() {
  World* w = World::CurrentOrNull();
  return w ? w->FindModule<TweenManager>() : nullptr;
}
}  // namespace

TweenSequence NewTweenSequence() {
  TweenManager* m = TweenManager::Current();
  return m ? m->NewSequence() : TweenSequence();
}
int KillTweensOf(const TweenTarget& target, bool complete) {
  TweenManager* m = Existing();
  return m ? m->KillTweensOf(target, complete) : 0;
}
int CompleteTweensOf(const TweenTarget& target) {
  TweenManager* m = Existing();
  return m ? m->CompleteTweensOf(target) : 0;
}
int PauseTweensOf(const TweenTarget& target) {
  TweenManager* m = Existing();
  return m ? m->PauseTweensOf(target) : 0;
}
int PlayTweensOf(const TweenTarget& target) {
  TweenManager* m = Existing();
  return m ? m->PlayTweensOf(target) : 0;
}
int CountTweensOf(const TweenTarget& target) {
  TweenManager* m = Existing();
  return m ? m->CountTweensOf(target) : 0;
}

}  // namespace vandrel
