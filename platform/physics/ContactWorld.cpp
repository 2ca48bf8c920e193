#include "platform/physics/ContactWorld.h"

#include <algorithm>

#include "platform/core/Object.h"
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
  Entry e{Ref<Collider>(collider), collider->creationOrder()};
  auto pos = std::upper_bound(colliders_.begin(), colliders_.end(), e.order,
                              [](std::uint64_t o, const Entry& x) { return o < x.order; });
  colliders_.insert(pos, std::move(e));
}

bool ContactWorld::Takes(const Collider* c) {
  return c && c->IsAlive() && c->gameObject() && c->gameObject()->IsAlive() && c->isActiveAndEnabled();
}

bool ContactWorld::Qualifies(const Collider* a, const Collider* b) {
  if (!Takes(a) || !Takes(b) || a->gameObject() == b->gameObject()) return false;
  Rigidbody* ba = a->attachedRigidbody();
  Rigidbody* bb = b->attachedRigidbody();
  if (!ba && !bb) return false;
  return ba != bb;
}

bool ContactWorld::ShapesOverlap(const Collider& a, const Collider& b) {
  const auto* boxA = dynamic_cast<const BoxCollider*>(&a);
  const auto* boxB = dynamic_cast<const BoxCollider*>(&b);
  const auto* sphA = dynamic_cast<const SphereCollider*>(&a);
  const auto* sphB = dynamic_cast<const SphereCollider*>(&b);
  if (boxA && boxB) return Overlap::BoxBox(boxA->worldBox(), boxB->worldBox());
  if (boxA && sphB) return Overlap::BoxSphere(boxA->worldBox(), sphB->worldSphere());
  if (sphA && boxB) return Overlap::BoxSphere(boxB->worldBox(), sphA->worldSphere());
  if (sphA && sphB) return Overlap::SphereSphere(sphA->worldSphere(), sphB->worldSphere());
  return false;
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

void ContactWorld::DetectContacts() {
  colliders_.erase(std::remove_if(colliders_.begin(), colliders_.end(), [](const Entry& e) { return !e.collider; }),
                   colliders_.end());

  struct Candidate {
    Collider* collider;
    std::uint64_t order;
    WorldBounds bounds;
  };
  std::vector<Candidate> live;
  live.reserve(colliders_.size());
  for (const Entry& e : colliders_) {
    Collider* c = e.collider.get();
    if (Takes(c)) live.push_back({c, e.order, c->bounds()});
  }
  // Sort and sweep along x; the pair list is sorted afterwards, so callbacks keep creation order.
  std::stable_sort(live.begin(), live.end(),
                   [](const Candidate& a, const Candidate& b) { return a.bounds.min.x < b.bounds.min.x; });

  struct Pair {
    PairKey key;
    Collider* first;
    Collider* second;
  };
  std::vector<Pair> now;
  std::vector<const Candidate*> open;
  for (const Candidate& c : live) {
    open.erase(std::remove_if(open.begin(), open.end(),
                              [&](const Candidate* o) { return o->bounds.max.x < c.bounds.min.x; }),
               open.end());
    for (const Candidate* o : open) {
      if (!o->bounds.Intersects(c.bounds)) continue;
      if (!Qualifies(o->collider, c.collider) || !ShapesOverlap(*o->collider, *c.collider)) continue;
      const bool oFirst = o->order < c.order;
      Collider* first = oFirst ? o->collider : c.collider;
      Collider* second = oFirst ? c.collider : o->collider;
      now.push_back({{first->creationOrder(), second->creationOrder()}, first, second});
    }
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
