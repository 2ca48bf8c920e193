#include "platform/physics/ContactWorld.h"

#include <algorithm>

#include "platform/core/Object.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace vandrel {

ContactWorld::ContactWorld(World& world) : world_(world) { world.AddStageHandler(FrameStage::FixedContacts, this); }

void ContactWorld::RunStage(FrameStage stage) {
  if (stage == FrameStage::FixedContacts) DetectContacts();
}

void ContactWorld::Register(Collider* collider) {
  Entry e{Ref<Collider>(collider), collider->creationOrder(), {}};
  auto pos = std::upper_bound(colliders_.begin(), colliders_.end(), e.order,
                              [](std::uint64_t o, const Entry& x) { return o < x.order; });
  colliders_.insert(pos, std::move(e));
}

bool ContactWorld::Takes(const Collider* c) {
  return c && c->IsAlive() && c->gameObject() && c->gameObject()->IsAlive() && c->isActiveAndEnabled();
}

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
  const bool sphA = a.shape() == ColliderShape::Sphere, sphB = b.shape() == ColliderShape::Sphere;
  if (!sphA && !sphB)
    return Overlap::BoxBox(static_cast<const BoxCollider&>(a).worldBox(), static_cast<const BoxCollider&>(b).worldBox());
  if (!sphA) return Overlap::BoxSphere(static_cast<const BoxCollider&>(a).worldBox(), static_cast<const SphereCollider&>(b).worldSphere());
  if (!sphB) return Overlap::BoxSphere(static_cast<const BoxCollider&>(b).worldBox(), static_cast<const SphereCollider&>(a).worldSphere());
  return Overlap::SphereSphere(static_cast<const SphereCollider&>(a).worldSphere(), static_cast<const SphereCollider&>(b).worldSphere());
}

bool ContactWorld::Overlapping(const Candidate& a, const Candidate& b) noexcept {
  if (!a.sphere && !b.sphere) return Overlap::BoxBox(a.box, b.box);
  if (!a.sphere) return Overlap::BoxSphere(a.box, b.ball);
  if (!b.sphere) return Overlap::BoxSphere(b.box, a.ball);
  return Overlap::SphereSphere(a.ball, b.ball);
}

bool ContactWorld::AreTouching(const Collider& a, const Collider& b) const {
  auto x = a.creationOrder(), y = b.creationOrder();
  return touching_.count({std::min(x, y), std::max(x, y)}) != 0;
}

void ContactWorld::Deliver(const Ref<Object>& to, const Ref<Object>& other) {
  Object* obj = to.get();
  if (!obj || !other) return;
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

void ContactWorld::TakeShape(Entry& e, bool sphere) {
  Collider* c = e.collider.get();
  ShapeCache& cache = e.shape;
  const Vector3 extent = sphere ? Vector3(static_cast<const SphereCollider*>(c)->radius, 0, 0)
                                : static_cast<const BoxCollider*>(c)->size;
  bool kept = cache.clock != 0 && cache.epoch == world_.hierarchyEpoch() && Same(cache.center, c->center) &&
              Same(cache.extent, extent);
  for (const Transform* t = c->transform(); kept && t; t = t->parent()) kept = t->changeStamp() <= cache.clock;
  if (kept) return;
  if (sphere) {
    cache.ball = static_cast<const SphereCollider*>(c)->worldSphere();
    cache.bounds = Overlap::BoundsOf(cache.ball);
  } else {
    cache.box = static_cast<const BoxCollider*>(c)->worldBox();
    cache.bounds = Overlap::BoundsOf(cache.box);
  }
  cache.clock = Transform::changeClock();
  cache.epoch = world_.hierarchyEpoch();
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
    Candidate k{c, c->gameObject(), c->attachedRigidbody(), e.order, c->shape() == ColliderShape::Sphere, {}, {}, {}, 0, 0};
    TakeShape(e, k.sphere);
    k.box = e.shape.box;
    k.ball = e.shape.ball;
    k.bounds = e.shape.bounds;
    const Vector3 mid = (k.bounds.min + k.bounds.max) * 0.5f;
    sum += mid;
    sumSq += Vector3::Scale(mid, mid);
    live.push_back(k);
  }
  // Sweep along the axis on which the centres spread most, so few bounds share an interval.
  int axis = 0;
  if (!live.empty()) {
    const float n = static_cast<float>(live.size());
    const Vector3 mean = sum / n;
    const Vector3 spread = sumSq / n - Vector3::Scale(mean, mean);
    if (spread.y > spread.x) axis = 1;
    if (spread.z > (axis == 0 ? spread.x : spread.y)) axis = 2;
  }
  auto along = [axis](const Vector3& v) { return axis == 0 ? v.x : (axis == 1 ? v.y : v.z); };
  for (Candidate& k : live) {
    k.lo = along(k.bounds.min);
    k.hi = along(k.bounds.max);
  }
  // The pair list is sorted afterwards, so the callbacks keep creation order whatever the sweep's.
  std::sort(live.begin(), live.end(),
            [](const Candidate& a, const Candidate& b) { return a.lo < b.lo || (a.lo == b.lo && a.order < b.order); });

  struct Pair {
    PairKey key;
    Collider* first;
    Collider* second;
  };
  std::vector<Pair> now;
  // The candidates whose interval may still reach later ones, kept in a compacted window.
  std::vector<const Candidate*> open;
  for (const Candidate& c : live) {
    std::size_t kept = 0;
    for (const Candidate* o : open) {
      if (o->hi < c.lo) continue;
      open[kept++] = o;
      if (!o->bounds.Intersects(c.bounds)) continue;
      if (!Qualifies(o->object, o->body, c.object, c.body) || !Overlapping(*o, c)) continue;
      const bool oFirst = o->order < c.order;
      Collider* first = oFirst ? o->collider : c.collider;
      Collider* second = oFirst ? c.collider : o->collider;
      now.push_back({{std::min(o->order, c.order), std::max(o->order, c.order)}, first, second});
    }
    open.resize(kept);
    open.push_back(&c);
  }
  std::sort(now.begin(), now.end(), [](const Pair& a, const Pair& b) { return a.key < b.key; });

  std::set<PairKey> previous = std::move(touching_);
  touching_.clear();
  struct Begin {
    PairKey key;
    Ref<Collider> first;
    Ref<Collider> second;
  };
  std::vector<Begin> begins;
  for (const Pair& p : now) {
    touching_.insert(p.key);
    if (!previous.count(p.key)) begins.push_back({p.key, Ref<Collider>(p.first), Ref<Collider>(p.second)});
  }

  // Callbacks may remove colliders, bodies or objects; each half is checked again before it runs.
  for (const Begin& b : begins) {
    for (int half = 0; half < 2; ++half) {
      Collider* a = b.first.get();
      Collider* c = b.second.get();
      if (!Qualifies(a, c)) {
        touching_.erase(b.key);
        break;
      }
      Ref<Object> objA(a->gameObject());
      Ref<Object> objC(c->gameObject());
      if (half == 0) {
        Deliver(objA, objC);
      } else {
        Deliver(objC, objA);
      }
    }
  }
}

}  // namespace vandrel
