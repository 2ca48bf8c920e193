#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/core/Ref.h"
#include "platform/tween/Ease.h"
#include "platform/tween/TweenTarget.h"

namespace vandrel {

class TweenManager;
namespace detail {
struct TweenNode;
}

// How a tween repeats: from the start again, or back and forth.
enum class LoopType { Restart, Yoyo };
// Which clock steps a tween: the frame clock (after the frame's tasks) or the fixed step (after the
// fixed updates).
enum class UpdateClock { Normal, Fixed };
// How a tween ended.
enum class TweenEnd { Completed, Killed };

// A light handle to a tween the manager owns. It reads as inactive (and every call on it does nothing)
// once the tween has ended, been put into a sequence, or its world is gone. Setters return the handle
// so they chain: TweenLocalMove(t, to, 1).SetDelay(0.5f).SetEase(Ease::OutBack).OnComplete(fn).
class TweenHandle {
 public:
  TweenHandle() = default;

  [[nodiscard]] bool IsActive() const;
  // Active and not paused.
  [[nodiscard]] bool IsPlaying() const;
  explicit operator bool() const { return IsActive(); }

  // Settings; delay, loops, relative and clock count only before the tween starts.
  TweenHandle& SetDelay(float seconds);
  TweenHandle& SetEase(Ease ease);
  // count: 1 plays once, -1 without end; a yoyo of 2 goes there and back.
  TweenHandle& SetLoops(int count, LoopType type = LoopType::Restart);
  // End values are offsets from the values at the start.
  TweenHandle& SetRelative(bool relative = true);
  TweenHandle& SetUpdate(UpdateClock clock);
  // Called when the tween completes (at its end, or when completed early); not when killed.
  TweenHandle& OnComplete(std::function<void()> fn);
  // Called however the tween ends, with how it ended (also when its target was destroyed), so a
  // waiting caller never hangs. Not called when the world itself goes away.
  TweenHandle& OnEnd(std::function<void(TweenEnd)> fn);
  // The identity the by-target calls find this tween by (a sequence or a free-standing value tween);
  // the tween also ends, quietly, once that target is destroyed.
  TweenHandle& SetTarget(TweenTarget target);

  void Pause();
  void Play();
  // Stops the tween: where it stands, or with `complete` after setting its end values and calling
  // its completion callback.
  void Kill(bool complete = false);
  void Complete() { Kill(true); }

  // Seconds of one loop (a sequence: of its whole timeline), without the delay; 0 when inactive.
  [[nodiscard]] float Duration() const;
  // Seconds played since the delay ended, over all loops so far.
  [[nodiscard]] float Elapsed() const;
  [[nodiscard]] int Loops() const;

  [[nodiscard]] bool operator==(const TweenHandle& o) const noexcept {
    return manager_ == o.manager_ && index_ == o.index_ && generation_ == o.generation_;
  }

 protected:
  friend class TweenManager;
  friend class TweenSequence;
  TweenHandle(TweenManager* manager, std::shared_ptr<LifeToken> token, std::uint32_t index, std::uint32_t generation)
      : manager_(manager), managerToken_(std::move(token)), index_(index), generation_(generation) {}
  [[nodiscard]] detail::TweenNode* Resolve() const;
  [[nodiscard]] TweenManager* manager() const;

 private:
  TweenManager* manager_ = nullptr;
  std::shared_ptr<LifeToken> managerToken_;
  std::uint32_t index_ = 0;
  std::uint32_t generation_ = 0;
};

}  // namespace vandrel
