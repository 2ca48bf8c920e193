/*
 * Finds the collider pairs that began to touch in a fixed step and tells both objects. Register
 * keeps the colliders in creation order; each FixedContacts stage then gathers the usable ones,
 * refreshes their cached world shapes, sweeps them along one axis for close pairs and tests those
 * exactly. The result is compared with the previous step's pairs, and only new ones are delivered.
 * The pair lists carried from step to step must stay sorted by key, because they are searched and
 * merged. Callbacks run last, when the raw pointers gathered for the sweep are no longer used.
 */
#include "platform/physics/ContactWorld.h"

#include <algorithm>

#include "platform/core/Object.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace vandrel {

ContactWorld::ContactWorld(World& world) { world.AddStageHandler(FrameStage::FixedContacts, this); }

void ContactWorld::RunStage(FrameStage stage) {
  if (stage == FrameStage::FixedContacts) DetectContacts();
}

void ContactWorld::Register(Collider* collider) {
  Entry e{Ref<Collider>(collider), collider->creationOrder(), {}};
  // A collider may wake later than a younger one: with orders 3 and 8 present, 5 goes between
  // them.
  auto pos = std::upper_bound(colliders_.begin(), colliders_.end(), e.order,
                              [](std::uint64_t o, const Entry& x) { return o < x.order; });
  colliders_.insert(pos, std::move(e));
}

bool ContactWorld::Takes(const Collider* c) {
  return c && c->IsAlive() && c->gameObject() && c->gameObject()->IsAlive() && c->isActiveAndEnabled();
}

// Colliders of one object, or under the same body, do not touch each other. A body and a collider
// without one qualify, but two without any body do not.
bool ContactWorld::Qualifies(const Object* objA, const Rigidbody* bodyA, const Object* objB,
                             const Rigidbody* bodyB) noexcept {
  if (objA == objB || (!bodyA && !bodyB)) return false;
  return bodyA != bodyB;
}

bool ContactWorld::Qualifies(const Collider* a, const Collider* b) {
  if (!Takes(a) || !Takes(b)) return false;
  return Qualifies(a->gameObject(), a->attachedRigidbody(), b->gameObject(), b->attachedRigidbody());
}

bool ContactWorld::ShapesOverlap(const Collider& a, const Collider& b) {
  // The casts below depend on shape() matching the real class: Sphere for SphereCollider, anything
  // else for BoxCollider.
  const bool sphA = a.shape() == ColliderShape::Sphere, sphB = b.shape() == ColliderShape::Sphere;
  if (!sphA && !sphB)
    return Overlap::BoxBox(static_cast<const BoxCollider&>(a).worldBox(), static_cast<const BoxCollider&>(b).worldBox());
  if (!sphA) return Overlap::BoxSphere(static_cast<const BoxCollider&>(a).worldBox(), static_cast<const SphereCollider&>(b).worldSphere());
  if (!sphB) return Overlap::BoxSphere(static_cast<const BoxCollider&>(b).worldBox(), static_cast<const SphereCollider&>(a).worldSphere());
  return Overlap::SphereSphere(static_cast<const SphereCollider&>(a).worldSphere(), static_cast<const SphereCollider&>(b).worldSphere());
}

bool ContactWorld::Overlapping(const Candidate& a, const Candidate& b) noexcept {
  if (!a.sphere && !b.sphere) return Overlap::BoxBox(a.shape->box, b.shape->box);
  if (!a.sphere) return Overlap::BoxSphere(a.shape->box, b.shape->ball);
  // BoxSphere takes the box first, so the arguments are swapped.
  if (!b.sphere) return Overlap::BoxSphere(b.shape->box, a.shape->ball);
  return Overlap::SphereSphere(a.shape->ball, b.shape->ball);
}

bool ContactWorld::AreTouching(const Collider& a, const Collider& b) const {
  // Keys hold the lower creation order first, so colliders 9 and 4 are looked up as {4, 9}
  // whichever way round they are passed.
  auto x = a.creationOrder(), y = b.creationOrder();
  return std::binary_search(touching_.begin(), touching_.end(), PairKey{std::min(x, y), std::max(x, y)});
}

void ContactWorld::Deliver(const Ref<Object>& to, const Ref<Object>& other) {
  Object* obj = to.get();
  if (!obj || !other) return;
  // A callback may add or remove components, so the loop runs over a copied list of references and
  // checks both ends again before each call.
  std::vector<Ref<Component>> targets;
  for (const auto& c : obj->components())
    if (c->IsAlive() && !c->IsTransform()) targets.emplace_back(c.get());
  for (const auto& ref : targets) {
    Component* c = ref.get();
    Object* o = other.get();
    if (!c || !o) continue;
    if (c->isActiveAndEnabled()) c->DeliverContact(*o);
  }
}

namespace {
// Exactly the same values (the vector comparison of the game has a tolerance).
bool Same(const Vector3& a, const Vector3& b) noexcept { return a.x == b.x && a.y == b.y && a.z == b.z; }
}  // namespace

// Brings the cached world shape up to date, rebuilding it only if the centre, the extent or a
// transform up the chain has changed. Each rebuild raises the version, which tells DetectContacts
// that earlier test results for this collider no longer hold.
void ContactWorld::TakeShape(Entry& e, bool sphere) {
  Collider* c = e.collider.get();
  ShapeCache& cache = e.shape;
  // A sphere's radius goes into x, so one extent field can be compared for both shapes.
  const Vector3 extent = sphere ? Vector3(static_cast<const SphereCollider*>(c)->radius, 0, 0)
                                : static_cast<const BoxCollider*>(c)->size;
  // A new parent anywhere up the chain stamps the transform it moved.
  bool kept = cache.clock != 0 && Same(cache.center, c->center) && Same(cache.extent, extent);
  // With a cache clock of 40, a parent stamped 41 forces a rebuild, while stamps up to 40 keep the
  // shape.
  for (const Transform* t = c->transform(); kept && t; t = t->parent()) kept = t->changeStamp() <= cache.clock;
  if (kept) return;
  if (sphere) {
    cache.ball = static_cast<const SphereCollider*>(c)->worldSphere();
    cache.bounds = Overlap::BoundsOf(cache.ball);
  } else {
    cache.box = static_cast<const BoxCollider*>(c)->worldBox();
    cache.bounds = Overlap::BoundsOf(cache.box);
  }
  ++cache.version;
  cache.clock = Transform::changeClock();
  cache.center = c->center;
  cache.extent = extent;
}

void ContactWorld::DetectContacts() {
  colliders_.erase(std::remove_if(colliders_.begin(), colliders_.end(), [](const Entry& e) { return !e.collider; }),
                   colliders_.end());

  std::vector<Candidate>& live = live_;
  live.clear();
  live.reserve(colliders_.size());
  Vector3 sum{}, sumSq{};
  for (Entry& e : colliders_) {
    Collider* c = e.collider.get();
    if (!Takes(c)) continue;
    // Filled where it lies: a candidate put together on the stack and copied in reads back in
    // pieces the processor cannot forward.
    Candidate& k = live.emplace_back();
    k.collider = c;
    k.object = c->gameObject();
    k.order = e.order;
    // Points into colliders_, which must not grow or shrink while the candidates are in use. A
    // callback that registers a collider can do so only after the sweep.
    k.shape = &e.shape;
    k.sphere = c->shape() == ColliderShape::Sphere;
    TakeShape(e, k.sphere);
    const WorldBounds& b = e.shape.bounds;
    const Vector3 mid = (b.min + b.max) * 0.5f;
    sum += mid;
    sumSq += Vector3::Scale(mid, mid);
  }
  // Sweep along the axis on which the centres spread most, so few bounds share an interval.
  int axis = 0;
  if (!live.empty()) {
    const float n = static_cast<float>(live.size());
    const Vector3 mean = sum / n;
    // Variance per axis, as the mean of squares minus the square of the mean: centres at x 0 and
    // 10 give 50 - 25 = 25, while both at y 3 give 9 - 9 = 0, so x is swept.
    const Vector3 spread = sumSq / n - Vector3::Scale(mean, mean);
    if (spread.y > spread.x) axis = 1;
    if (spread.z > (axis == 0 ? spread.x : spread.y)) axis = 2;
  }
  auto along = [axis](const Vector3& v) { return axis == 0 ? v.x : (axis == 1 ? v.y : v.z); };
  std::vector<SweepKey>& sweep = sweep_;
  sweep.clear();
  for (std::size_t i = 0; i < live.size(); ++i) {
    Candidate& k = live[i];
    k.lo = along(k.shape->bounds.min);
    k.hi = along(k.shape->bounds.max);
    SweepKey& key = sweep.emplace_back();
    key.lo = k.lo;
    key.order = k.order;
    // The candidate list is complete by now, so this pointer stays valid through the sweep.
    key.candidate = &k;
  }
  // The pair list is sorted afterwards, so the callbacks keep creation order whatever the sweep's.
  // Orders are unique, so any sort gives this one order (small keys, not the candidates, move).
  std::sort(sweep.begin(), sweep.end(),
            [](const SweepKey& a, const SweepKey& b) { return a.lo < b.lo || (a.lo == b.lo && a.order < b.order); });

  // The last step's tests become the reference to look up in, already sorted by key; the older
  // list is emptied for reuse.
  std::swap(tested_, testedBefore_);
  tested_.clear();
  std::vector<Pair>& now = now_;
  now.clear();
  // The candidates whose interval may still reach later ones, kept in a compacted window.
  std::vector<Candidate*>& open = open_;
  open.clear();
  for (const SweepKey& key : sweep) {
    Candidate& c = *key.candidate;
    std::size_t kept = 0;
    for (Candidate* o : open) {
      // Later candidates start no earlier than this one, so an interval that ends before it can be
      // dropped for good. With 0..2, 1..5 and 3..4, the third drops the first and is compared with
      // the second. Equal ends stay in.
      if (o->hi < c.lo) continue;
      open[kept++] = o;
      if (!o->shape->bounds.Intersects(c.shape->bounds)) continue;
      if (!Qualifies(o->object, o->Body(), c.object, c.Body())) continue;
      // Sweep order follows position, while keys and callbacks follow creation order, so the pair
      // is put in that order here.
      const bool oFirst = o->order < c.order;
      const Candidate& low = oFirst ? *o : c;
      const Candidate& high = oFirst ? c : *o;
      Tested& t = tested_.emplace_back();
      t.key = {low.order, high.order};
      t.versionLow = low.shape->version;
      t.versionHigh = high.shape->version;
      t.lowFirst = oFirst;
      auto before = std::lower_bound(testedBefore_.begin(), testedBefore_.end(), t.key,
                                     [](const Tested& x, const PairKey& k) { return x.key < k; });
      // An earlier answer is reused only if neither shape was rebuilt since. The sweep order must
      // match too, because it decides the argument order of the test.
      if (before != testedBefore_.end() && before->key == t.key && before->versionLow == t.versionLow &&
          before->versionHigh == t.versionHigh && before->lowFirst == t.lowFirst) {
        t.overlapping = before->overlapping;
      } else {
        t.overlapping = Overlapping(*o, c);
      }
      if (!t.overlapping) continue;
      Pair& p = now.emplace_back();
      p.key = t.key;
      p.first = low.collider;
      p.second = high.collider;
    }
    open.resize(kept);
    open.push_back(&c);
  }
  // Sorted for the next step's binary search.
  std::sort(tested_.begin(), tested_.end(), [](const Tested& a, const Tested& b) { return a.key < b.key; });
  std::sort(now.begin(), now.end(), [](const Pair& a, const Pair& b) { return a.key < b.key; });

  std::swap(previous_, touching_);
  touching_.clear();
  struct Begin {
    PairKey key;
    // References rather than raw pointers, since an earlier callback may destroy a collider that
    // is still waiting here.
    Ref<Collider> first;
    Ref<Collider> second;
  };
  std::vector<Begin> begins;
  auto seen = previous_.begin();
  // Both lists are sorted, so one walk finds the new pairs. With {1,2} and {3,4} before and {1,2}
  // and {2,5} now, only {2,5} begins; {3,4} drops out without a callback.
  for (const Pair& p : now) {
    touching_.push_back(p.key);
    while (seen != previous_.end() && *seen < p.key) ++seen;
    if (seen == previous_.end() || *seen != p.key) begins.push_back({p.key, Ref<Collider>(p.first), Ref<Collider>(p.second)});
  }

  // Callbacks may remove colliders, bodies or objects; each half is checked again before it runs.
  for (const Begin& b : begins) {
    for (int half = 0; half < 2; ++half) {
      Collider* a = b.first.get();
      Collider* c = b.second.get();
      if (!Qualifies(a, c)) {
        // A pair that stopped qualifying is forgotten and its remaining half skipped. If it
        // qualifies and overlaps again in a later step, it counts as a new contact.
        auto at = std::lower_bound(touching_.begin(), touching_.end(), b.key);
        if (at != touching_.end() && *at == b.key) touching_.erase(at);
        break;
      }
      Ref<Object> objA(a->gameObject());
      Ref<Object> objC(c->gameObject());
      // The object whose collider was created first is told first.
      if (half == 0) {
        Deliver(objA, objC);
      } else {
        Deliver(objC, objA);
      }
    }
  }
}

}  // namespace vandrel
