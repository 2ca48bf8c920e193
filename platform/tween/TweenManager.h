#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/core/World.h"
#include "platform/tween/PropertyTweener.h"
#include "platform/tween/TweenHandle.h"
#include "platform/tween/TweenSequence.h"
#include "platform/tween/TweenTarget.h"
#include "platform/tween/Tweener.h"

namespace vandrel {

namespace detail {
struct TweenNode;
}

// Owns and steps every tween of a world: normal-clock tweens at the frame's tween stage with the frame
// time, fixed-clock tweens in each fixed step (after the fixed updates) with the fixed delta. A new
// tween starts at the next update of its clock: its start values are taken then (or when its delay
// runs out), and a tween of zero duration completes then, not inside the call that made it. Tweens
// made while tweens are being stepped start at the next update. No tween outlives the world: at
// shutdown all are dropped without callbacks.
class TweenManager final : public WorldModule {
 public:
  explicit TweenManager(World& world);
  ~TweenManager() override;
  TweenManager(const TweenManager&) = delete;
  TweenManager& operator=(const TweenManager&) = delete;

  // The manager of the current world (made on first use); null without a world or once it shuts down.
  [[nodiscard]] static TweenManager* Current();

  // A new tween of `tweener` on `target`, lasting `duration` seconds (negative reads as 0).
  TweenHandle Add(TweenTarget target, std::unique_ptr<Tweener> tweener, float duration);
  // A new tween of a value read by `getter` and written by `setter`, towards `end`.
  template <typename T, typename Get, typename Set>
  TweenHandle To(TweenTarget target, Get&& getter, Set&& setter, T end, float duration) {
    static_assert(kTweenable<T>, "tweens interpolate float, Vector2, Vector3, Color or Quaternion");
    return Add(std::move(target),
               std::make_unique<PropertyTweener<T>>(std::function<T()>(std::forward<Get>(getter)),
                                                    std::function<void(T)>(std::forward<Set>(setter)), end),
               duration);
  }
  // An empty sequence to fill with Append, Join, Insert.
  TweenSequence NewSequence();

  // By target (an exact identity; a sequence counts when any part of it changes the target).
  // Each returns how many tweens it acted on.
  int KillTweensOf(const TweenTarget& target, bool complete = false);
  int CompleteTweensOf(const TweenTarget& target) { return KillTweensOf(target, true); }
  int PauseTweensOf(const TweenTarget& target);
  int PlayTweensOf(const TweenTarget& target);
  [[nodiscard]] int CountTweensOf(const TweenTarget& target) const;
  int KillAll(bool complete = false);
  // Tweens not yet ended.
  [[nodiscard]] int activeCount() const;

  // Steps every tween of `clock` by `seconds`; the world's stages call this.
  void Update(UpdateClock clock, double seconds);
  void RunStage(FrameStage stage) override;
  void Shutdown() override;

 private:
  friend class TweenHandle;
  friend class TweenSequence;
  struct Slot {
    std::uint32_t generation = 1;
    std::unique_ptr<detail::TweenNode> node;
  };

  TweenHandle Adopt(std::unique_ptr<detail::TweenNode> node);
  [[nodiscard]] detail::TweenNode* Resolve(std::uint32_t index, std::uint32_t generation) const;
  // Takes a tween out of the manager to become part of a sequence; null if it cannot be.
  std::unique_ptr<detail::TweenNode> Release(std::uint32_t index, std::uint32_t generation);
  void Step(std::uint32_t index, double seconds);
  // Ends a tween: with `complete` its end values are set and its completion callback runs.
  void End(std::uint32_t index, bool complete);
  void EndQuietly(std::uint32_t index);
  void Finished(std::uint32_t index, TweenEnd how);
  void Compact();
  template <typename Fn>
  int ForEachOf(const TweenTarget& target, Fn&& fn);

  World& world_;
  std::shared_ptr<LifeToken> token_;
  std::vector<Slot> slots_;
  std::vector<std::uint32_t> free_;
  std::vector<std::uint32_t> order_;  // top-level tweens in the order they were made
  int updating_ = 0;
  bool shutDown_ = false;
};

// The same calls on the current world's manager (nothing happens without one).
TweenSequence NewTweenSequence();
template <typename T, typename Get, typename Set>
TweenHandle TweenTo(TweenTarget target, Get&& getter, Set&& setter, T end, float duration) {
  TweenManager* m = TweenManager::Current();
  if (!m) return {};
  return m->To(std::move(target), std::forward<Get>(getter), std::forward<Set>(setter), end, duration);
}
int KillTweensOf(const TweenTarget& target, bool complete = false);
int CompleteTweensOf(const TweenTarget& target);
int PauseTweensOf(const TweenTarget& target);
int PlayTweensOf(const TweenTarget& target);
[[nodiscard]] int CountTweensOf(const TweenTarget& target);

}  // namespace vandrel
