#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Overlap.h"

namespace vandrel {

class Rigidbody;
class Object;

// Contact detection, once per fixed step after the fixed updates have moved things. A pair of colliders
// that begins to overlap gives a begin-contact to every active, enabled component of both colliders'
// objects (the lower collider's object first), once, until the pair separates. A pair counts only when
// at least one side has a rigid body, the two are on different objects and not on the same body.
// Begins come in the order of the pairs' creation orders, wherever the colliders stand.
//
// Each step takes every collider's shape and body once, then sorts the shapes' bounds along the axis
// on which they spread most and sweeps them, so the work grows with the colliders, not their pairs.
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
  [[nodiscard]] static bool Qualifies(const Object* objA, const Rigidbody* bodyA, const Object* objB,
                                      const Rigidbody* bodyB) noexcept;
  static void Deliver(const Ref<Object>& to, const Ref<Object>& other);

  // A collider's world shape as last worked out, kept while its transforms, parents and its own
  // values stay as they were (a figure waiting in the queue does not move for seconds).
  struct ShapeCache {
    std::uint64_t clock = 0;  // Transform::changeClock() when it was made; 0: none
    std::uint64_t version = 0;  // counts the times it was worked out
    Vector3 center, extent;     // the collider's centre, and its size or (radius, 0, 0)
    WorldBox box;
    WorldSphere ball;
    WorldBounds bounds;
  };
  struct Entry {
    Ref<Collider> collider;
    std::uint64_t order = 0;
    ShapeCache shape;
  };
  void TakeShape(Entry& e, bool sphere);
  std::vector<Entry> colliders_;  // by creation order
  std::vector<PairKey> touching_;  // sorted

  // One collider in one step: its shape in world space (in its entry), its bounds and its body.
  struct Candidate {
    Collider* collider;
    Object* object;
    Rigidbody* body;  // looked up when a pair first needs it
    std::uint64_t order;
    const ShapeCache* shape;
    bool sphere;
    bool bodyKnown;
    float lo, hi;  // the bounds along the sweep axis
    Rigidbody* Body() {
      if (!bodyKnown) {
        body = collider->attachedRigidbody();
        bodyKnown = true;
      }
      return body;
    }
  };
  [[nodiscard]] static bool Overlapping(const Candidate& a, const Candidate& b) noexcept;
  struct SweepKey {
    float lo;
    std::uint64_t order;
    Candidate* candidate;
  };
  // The exact test of a pair as last made: it holds while neither shape was worked out again and the
  // sweep met them in the same order (queued figures touch each other for seconds).
  struct Tested {
    PairKey key;
    std::uint64_t versionLow, versionHigh;  // of the lower and the higher order's shape
    bool lowFirst;
    bool overlapping;
  };
  struct Pair {
    PairKey key;
    Collider* first;
    Collider* second;
  };
  // Kept from step to step for their storage (and the tests for their answers).
  std::vector<Candidate> live_;
  std::vector<SweepKey> sweep_;
  std::vector<Candidate*> open_;
  std::vector<Pair> now_;
  std::vector<PairKey> previous_;
  std::vector<Tested> tested_, testedBefore_;
};

}  // namespace vandrel
