#pragma once

#include <cstdint>
#include <set>
#include <utility>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/World.h"

namespace vandrel {

class Collider;
class Object;

// Contact detection, once per fixed step after the fixed updates have moved things. A pair of colliders
// that begins to overlap gives a begin-contact to every active, enabled component of both colliders'
// objects (the lower collider's object first), once, until the pair separates. A pair counts only when
// at least one side has a rigid body, the two are on different objects and not on the same body.
class ContactWorld final : public WorldModule {
 public:
  explicit ContactWorld(World& world);
  void RunStage(FrameStage stage) override;
  void Register(Collider* collider);

  // One detection pass now (the fixed step runs it at FrameStage::FixedContacts).
  void DetectContacts();
  [[nodiscard]] bool AreTouching(const Collider& a, const Collider& b) const;
  [[nodiscard]] int touchingCount() const noexcept { return static_cast<int>(touching_.size()); }
  [[nodiscard]] int colliderCount() const noexcept { return static_cast<int>(colliders_.size()); }
  [[nodiscard]] static bool ShapesOverlap(const Collider& a, const Collider& b);

 private:
  using PairKey = std::pair<std::uint64_t, std::uint64_t>;
  [[nodiscard]] static bool Takes(const Collider* c);
  [[nodiscard]] static bool Qualifies(const Collider* a, const Collider* b);
  static void Deliver(const Ref<Object>& to, const Ref<Object>& other);

  struct Entry {
    Ref<Collider> collider;
    std::uint64_t order = 0;
  };
  std::vector<Entry> colliders_;  // by creation order
  std::set<PairKey> touching_;
};

}  // namespace vandrel
