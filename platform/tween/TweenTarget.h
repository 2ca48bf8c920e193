#pragma once

#include <memory>

#include "platform/core/Ref.h"

namespace vandrel {

// What a tween changes: an exact identity (a transform, an image, a label, a material, a rectangle
// transform are all different targets) plus a way to tell whether it still exists. A tween whose
// target is gone ends without touching it.
class TweenTarget {
 public:
  // No target: always there, matched by nothing (free-standing timers and values).
  TweenTarget() = default;
  // A scene object or a component; none when null.
  TweenTarget(const Trackable* thing)  // NOLINT: converts on purpose, callers pass transform() etc.
      : key_(thing), token_(thing ? thing->lifeToken() : nullptr) {}
  // A part of a scene object or component (a material held by a renderer, say): identified by
  // `key`, alive as long as `owner` is.
  TweenTarget(const void* key, const Trackable& owner) : key_(key), token_(owner.lifeToken()) {}
  // An asset held by shared pointer: identified by its address, alive while someone still holds it.
  template <typename T>
  TweenTarget(const std::shared_ptr<T>& asset)  // NOLINT: converts on purpose
      : key_(asset.get()), weak_(asset), watchesAsset_(asset != nullptr) {}

  [[nodiscard]] bool none() const noexcept { return key_ == nullptr; }
  [[nodiscard]] const void* key() const noexcept { return key_; }
  // Whether the target still exists (no target always does).
  [[nodiscard]] bool alive() const noexcept {
    if (token_) return token_->alive;
    if (watchesAsset_) return !weak_.expired();
    return true;
  }
  // Same live target. A destroyed target matches nothing, so a new thing that happens to reuse its
  // address is never taken for it.
  [[nodiscard]] bool Matches(const TweenTarget& other) const noexcept {
    return key_ != nullptr && key_ == other.key_ && alive() && other.alive();
  }

 private:
  const void* key_ = nullptr;
  std::shared_ptr<LifeToken> token_;
  std::weak_ptr<const void> weak_;
  bool watchesAsset_ = false;
};

}  // namespace vandrel
