/*
 * Builds and maintains the object tree, where an object is owned through a unique_ptr held in its
 * parent's children or in a scene's roots or templates. Creating, reparenting and destroying move
 * that pointer between lists, so raw pointers to an object stay valid across a move. Changes to an
 * active flag, a parent or the destroyed flag bump the world's hierarchy epoch, which makes the
 * cached activity answers stale. Waking goes through the world's ActivateTree and hiding through
 * DeactivateTree, with enableCalled_ deciding whether a component is due a Disable. Component
 * callbacks may change the tree, so state is read again after they run.
 */
#include "platform/core/Object.h"

#include <algorithm>
#include <functional>
#include <unordered_set>
#include <utility>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace vandrel {

namespace detail {
// Makes `set` the collector of references copied from now on and hands back the earlier one, which
// InstantiateImpl puts back when its copying is done.
std::unordered_set<RefBase*>* SwapCloneFixups(std::unordered_set<RefBase*>* set);
}

// The transform is made here and goes first into components_, which owns it; transform_ is only a
// shortcut. The new object is in no list yet, so the caller must place it.
Object::Object(World& world, std::string name)
    : world_(world), hierarchyEpoch_(&world.hierarchyEpoch_), name_(std::move(name)) {
  auto t = std::make_unique<Transform>();
  transform_ = t.get();
  t->object_ = this;
  t->order_ = world_.NextComponentOrder();
  components_.push_back(std::move(t));
}

Object::~Object() {
  // Children before components, so nothing sees a half-torn parent.
  children_.clear();
  components_.clear();
}

// A dead parent counts as none: the object then becomes a root of the creation scene.
Object* Object::Create(std::string name, Object* parent) {
  World& w = World::Current();
  Object* obj = w.NewObject(std::move(name));
  std::unique_ptr<Object> owned(obj);
  if (parent && parent->IsAlive()) {
    parent->AdoptChild(std::move(owned));
    // Under a parent that has not been activated, or inside a template, nothing wakes here.
    if (parent->activated_ && !parent->template_) w.ActivateTree(obj);
  } else {
    Scene* s = w.creationScene();
    owned->scene_ = s;
    s->roots_.push_back(std::move(owned));
    if (!w.building()) w.ActivateTree(obj);
  }
  return obj;
}

Object* Object::CreateTemplate(std::string name) {
  World& w = World::Current();
  std::unique_ptr<Object> owned(w.NewObject(std::move(name)));
  owned->template_ = true;
  Object* raw = owned.get();
  w.AddTemplate(std::move(owned));
  return raw;
}

// Stops at the first ancestor that is off. With the root on, the parent off and this object on,
// the walk reads true, then false, and ends there; false is kept until the epoch moves. Only this
// object's destroyed_ is read, which suffices because DestroyNow marks the whole tree.
bool Object::WorkOutActive() const noexcept {
  bool active = !destroyed_;
  for (const Object* o = this; active && o; o = o->parent_) active = o->activeSelf_;
  activeEpoch_ = world_.hierarchyEpoch_;
  activeCached_ = active;
  return active;
}

// One increment outdates the cached answer of every object in the world. Call it after the change:
// an answer worked out between the bump and the change would be cached as current.
void Object::HierarchyChanged() noexcept { ++world_.hierarchyEpoch_; }

void Object::SetActive(bool active) {
  if (activeSelf_ == active || destroyed_) return;
  bool was = activeInHierarchy();
  if (!active && was && activated_ && !template_) {
    // Callbacks see the object still active while it goes down, as they did on the way up.
    DeactivateTree();
  }
  // Cleared only after DeactivateTree, which returns at once for an object whose own flag is off.
  activeSelf_ = active;
  HierarchyChanged();
  // Asked again because an ancestor may still be off; then only the flag changes and nothing
  // wakes.
  if (active && !was && activeInHierarchy() && activated_ && !template_) world_.ActivateTree(this);
}

Object* Object::GetChild(int index) const noexcept {
  if (index < 0 || index >= static_cast<int>(children_.size())) return nullptr;
  return children_[static_cast<size_t>(index)].get();
}

Object* Object::FindChild(std::string_view n) const noexcept {
  for (const auto& c : children_)
    if (!c->destroyed_ && c->name_ == n) return c.get();
  return nullptr;
}

int Object::siblingIndex() const noexcept {
  const auto& list = parent_ ? parent_->children_ : (scene_ ? scene_->roots_ : parent_->children_);
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i].get() == this) return static_cast<int>(i);
  return 0;
}

void Object::SetSiblingIndex(int index) {
  auto* list = parent_ ? &parent_->children_ : (scene_ ? &scene_->roots_ : nullptr);
  if (!list) return;
  auto it = std::find_if(list->begin(), list->end(), [this](const auto& p) { return p.get() == this; });
  if (it == list->end()) return;
  std::unique_ptr<Object> self = std::move(*it);
  list->erase(it);
  // Clamped after the erase, so the size is the last valid position. Moving A to 2 in [A, B, C]
  // leaves [B, C] and inserts at 2, giving [B, C, A]; index 9 ends up in the same place and -1 at
  // the front.
  index = std::clamp(index, 0, static_cast<int>(list->size()));
  list->insert(list->begin() + index, std::move(self));
}

Scene* Object::scene() const noexcept {
  const Object* o = this;
  while (o->parent_) o = o->parent_;
  // Only a root carries scene_, since AdoptChild clears it on children. A template has no scene to
  // report even when one owns it.
  return o->template_ ? nullptr : o->scene_;
}

Object* Object::root() noexcept {
  Object* o = this;
  while (o->parent_) o = o->parent_;
  return o;
}

bool Object::HasCamera() const {
  for (const auto& c : components_)
    if (c->IsAlive() && c->ActsAsCamera() && c->enabled()) return true;
  return false;
}

// The owner, cloner and order are set before Wake, so the callback finds a fully attached
// component. On an inactive or not yet activated object it is only stored.
void Object::AttachComponent(std::unique_ptr<Component> c, Component::Cloner cloner) {
  Component* raw = c.get();
  raw->object_ = this;
  raw->cloner_ = cloner;
  raw->order_ = world_.NextComponentOrder();
  components_.push_back(std::move(c));
  HierarchyChanged();
  if (activated_ && !template_ && activeInHierarchy()) {
    raw->Wake();
    // Wake can run code that removes or disables this component, enables it already or hides the
    // object, so each condition is checked afresh.
    if (raw->IsAlive() && raw->enabled_ && !raw->enableCalled_ && activeInHierarchy()) raw->Enable();
  }
}

void Object::RemoveComponent(Component* component) {
  if (!component || component->IsTransform() || !component->IsAlive()) return;
  auto it = std::find_if(components_.begin(), components_.end(), [&](const auto& p) { return p.get() == component; });
  if (it == components_.end()) return;
  if (component->enableCalled_) component->Disable();
  component->Destroyed();
  world_.StopTasksOf(component);
  world_.CancelInvokes(component, nullptr);
  component->MarkDead();
  ++world_.deadSinceSweep_;
  // Searched again because Disable and Destroyed may have added or removed components, which would
  // leave the first iterator invalid.
  auto pos = std::find_if(components_.begin(), components_.end(), [&](const auto& p) { return p.get() == component; });
  if (pos == components_.end()) return;
  std::unique_ptr<Component> owned = std::move(*pos);
  components_.erase(pos);
  HierarchyChanged();
  // Handed to the world and not deleted here: AttachComponent still reads its raw pointer after a
  // Wake that may have led to this removal.
  world_.Bury(std::move(owned));
}

// Lists this object first and each parent ahead of its children.
void Object::CollectTree(std::vector<Object*>& out) {
  out.push_back(this);
  for (auto& c : children_) c->CollectTree(out);
}

// Gives the caller ownership, or null when no owner list holds the object. A result that is
// dropped deletes the object with its whole subtree.
std::unique_ptr<Object> Object::DetachFromOwner() {
  auto take = [this](std::vector<std::unique_ptr<Object>>& list) -> std::unique_ptr<Object> {
    auto it = std::find_if(list.begin(), list.end(), [this](const auto& p) { return p.get() == this; });
    if (it == list.end()) return nullptr;
    std::unique_ptr<Object> self = std::move(*it);
    list.erase(it);
    return self;
  };
  std::unique_ptr<Object> self;
  if (parent_) {
    self = take(parent_->children_);
    parent_ = nullptr;
    transform_->parent_ = nullptr;
    transform_->Touch();  // its world placement is another now
    HierarchyChanged();
  } else if (scene_) {
    self = take(scene_->roots_);
    if (!self) self = take(scene_->templates_);
  }
  scene_ = nullptr;
  return self;
}

// Local placement is left as it is, so the world placement changes with the new parent; SetParent
// corrects that when asked. A negative index, or one past the size, appends.
void Object::AdoptChild(std::unique_ptr<Object> child, int index) {
  child->parent_ = this;
  child->transform_->parent_ = transform_;
  child->transform_->Touch();
  HierarchyChanged();
  child->scene_ = nullptr;
  // The flag must cover the whole subtree, because the checks that hold back callbacks read it on
  // the object itself and not on its ancestors.
  if (template_) {
    std::vector<Object*> tree;
    child->CollectTree(tree);
    for (Object* o : tree) o->template_ = true;
  }
  if (index < 0 || index > static_cast<int>(children_.size())) {
    children_.push_back(std::move(child));
  } else {
    children_.insert(children_.begin() + index, std::move(child));
  }
}

void Object::SetParent(Object* newParent, bool keepWorldPlacement) {
  if (destroyed_ || newParent == parent_) return;
  for (Object* p = newParent; p; p = p->parent_)
    if (p == this) return;  // refuse to parent to a descendant
  if (newParent && newParent->template_ != template_) {
    Log::Warning("an object cannot move between a template and a scene");
    return;
  }
  // World values are read before detaching, which cuts the parent link they depend on.
  Vector3 pos = transform_->position();
  Quaternion rot = transform_->rotation();
  Vector3 scale = transform_->lossyScale();
  bool was = activeInHierarchy();
  // Also needs the parent chain, since a child finds its scene through its root.
  Scene* oldScene = scene();
  if (!oldScene && !template_) oldScene = world_.creationScene();
  std::unique_ptr<Object> self = DetachFromOwner();
  if (!self) return;
  if (newParent) {
    newParent->AdoptChild(std::move(self));
  } else {
    scene_ = oldScene;
    oldScene->roots_.push_back(std::move(self));
  }
  if (keepWorldPlacement) {
    transform_->SetPosition(pos);
    transform_->SetRotation(rot);
    Vector3 ps = newParent ? newParent->transform_->lossyScale() : Vector3::one();
    // World scale 6 under a parent of scale 3 gives local scale 2. On an axis where the parent's
    // scale is 0 the world value is used as the local one, avoiding a division by zero.
    auto div = [](float a, float b) { return b != 0.0f ? a / b : a; };
    transform_->SetLocalScale({div(scale.x, ps.x), div(scale.y, ps.y), div(scale.z, ps.z)});
  }
  // An object that never went through activation has no callbacks to balance; it gets its first
  // activation if the new parent has had one.
  if (template_ || !activated_) {
    if (newParent && newParent->activated_ && !template_) world_.ActivateTree(this);
    return;
  }
  bool now = activeInHierarchy();
  if (was && !now) {
    // Went under an inactive parent: the callbacks run as if it had been hidden.
    DeactivateTree();
  } else if (!was && now) {
    world_.ActivateTree(this);
  }
}

Object* Object::Instantiate(const Object& original, Object* parent, bool keepWorldPlacement) {
  return InstantiateImpl(original, parent, keepWorldPlacement, nullptr, nullptr);
}

// Works in two passes: the tree is copied while `fixups` gathers the references made on the way,
// then those are pointed at the copies. A reference may name an object copied later, so it cannot
// be settled during the first pass.
Object* Object::InstantiateImpl(const Object& original, Object* parent, bool keepWorldPlacement,
                                const Vector3* position, const Quaternion* rotation) {
  World& w = World::Current();
  if (!original.IsAlive()) return nullptr;
  std::unordered_set<detail::RefBase*> fixups;
  // Each original object and component with its copy: appended in copy order, then sorted once.
  std::vector<std::pair<const Trackable*, Trackable*>> map;
  auto* previous = detail::SwapCloneFixups(&fixups);

  std::function<std::unique_ptr<Object>(const Object&)> copyTree = [&](const Object& src) {
    std::unique_ptr<Object> dst(w.NewObject(src.name_));
    dst->activeSelf_ = src.activeSelf_;
    dst->HierarchyChanged();
    map.emplace_back(&src, dst.get());
    for (const auto& c : src.components_) {
      if (!c->IsAlive()) continue;
      if (c->IsTransform()) {
        auto* st = static_cast<Transform*>(c.get());
        // The constructor already gave the copy a transform, so its values are carried over and
        // the pair is recorded, letting references to the old transform find the new one.
        dst->transform_->SetLocalPosition(st->localPosition());
        dst->transform_->SetLocalRotation(st->localRotation());
        dst->transform_->SetLocalScale(st->localScale());
        map.emplace_back(st, dst->transform_);
        continue;
      }
      if (!c->cloner_) continue;
      std::unique_ptr<Component> nc = c->cloner_(*c);
      // CloneAs returns null for a type that cannot be copy constructed; the rest of the object is
      // still copied.
      if (!nc) {
        Log::Warning("a component of " + src.name_ + " cannot be copied");
        continue;
      }
      map.emplace_back(c.get(), nc.get());
      Component* raw = nc.get();
      // Linked by hand and not through AttachComponent, so nothing wakes inside a half-copied
      // tree.
      raw->object_ = dst.get();
      raw->cloner_ = c->cloner_;
      raw->order_ = w.NextComponentOrder();
      dst->components_.push_back(std::move(nc));
    }
    for (const auto& child : src.children_) {
      if (child->destroyed_) continue;
      std::unique_ptr<Object> cc = copyTree(*child);
      cc->parent_ = dst.get();
      cc->transform_->parent_ = dst->transform_;
      cc->HierarchyChanged();
      dst->children_.push_back(std::move(cc));
    }
    return dst;
  };
  std::unique_ptr<Object> copy = copyTree(original);
  detail::SwapCloneFixups(previous);
  // Sorted by address for the binary search below; std::less orders even unrelated pointers
  // consistently.
  std::sort(map.begin(), map.end(), [](const auto& a, const auto& b) { return std::less<>()(a.first, b.first); });
  for (detail::RefBase* r : fixups) {
    const Trackable* from = r->identity();
    auto it = std::lower_bound(map.begin(), map.end(), from,
                               [](const auto& e, const Trackable* k) { return std::less<>()(e.first, k); });
    // A target outside the copied tree has no entry, so such a reference keeps pointing where it
    // did.
    if (it != map.end() && it->first == from) r->Retarget(it->second);
  }
  // Only the top copy is renamed: "Orc" becomes "Orc (Clone)" while its children keep their names.
  copy->name_ = original.name_ + " (Clone)";

  Object* raw = copy.get();
  Vector3 worldPos = original.transform_->position();
  Quaternion worldRot = original.transform_->rotation();
  if (parent && parent->IsAlive()) {
    parent->AdoptChild(std::move(copy));
  } else {
    Scene* s = w.creationScene();
    raw->scene_ = s;
    s->roots_.push_back(std::move(copy));
  }
  if (keepWorldPlacement) {
    raw->transform_->SetPosition(worldPos);
    raw->transform_->SetRotation(worldRot);
  }
  if (position) raw->transform_->SetPosition(*position);
  if (rotation) raw->transform_->SetRotation(*rotation);
  bool deferred = parent ? (!parent->activated_ || parent->template_) : w.building();
  if (!deferred) w.ActivateTree(raw);
  return raw;
}

Object* Object::Instantiate(const Object& original, Vector3 position, Quaternion rotation, Object* parent) {
  // Placed before it wakes, so wake and enable see the final placement.
  return InstantiateImpl(original, parent, false, &position, &rotation);
}

void Object::Destroy(Object* obj, double delay) {
  if (!obj || !obj->IsAlive()) return;
  World::Current().ScheduleDestroy(obj, delay);
}

// Takes effect within the call, unlike the scheduled form for objects. An object cannot go without
// its transform, so destroying that destroys the object.
void Object::Destroy(Component* component) {
  if (!component || !component->IsAlive() || !component->gameObject()) return;
  if (component->IsTransform()) {
    Destroy(component->gameObject());
    return;
  }
  component->gameObject()->RemoveComponent(component);
}

void Object::DeactivateTree() {
  // A subtree whose own flag is off was already taken down when it was hidden.
  if (!activeSelf_) return;
  // Goes by index and rereads the size, because Disable may add components and reallocate the
  // vector.
  for (size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i].get();
    if (!c->IsAlive()) continue;
    world_.StopTasksOf(c);
    if (c->enableCalled_) c->Disable();
  }
  for (size_t i = 0; i < children_.size(); ++i) children_[i]->DeactivateTree();
}

void Object::DestroyNow(Object* obj) {
  if (!obj || !obj->IsAlive() || obj->destroyed_) return;
  World& w = obj->world_;
  std::vector<Object*> tree;
  obj->CollectTree(tree);
  // Marked throughout the tree before the first callback, so a callback can see that any of these
  // objects is on its way out.
  for (Object* o : tree) o->destroyPending_ = true;
  for (Object* o : tree) {
    bool active = o->activeInHierarchy() && !o->template_;
    for (size_t i = 0; i < o->components_.size(); ++i) {
      Component* c = o->components_[i].get();
      if (!c->IsAlive()) continue;
      if (active && c->enableCalled_) c->Disable();
      c->Destroyed();
      w.StopTasksOf(c);
      w.CancelInvokes(c, nullptr);
    }
  }
  // Callbacks may have added children; take them too.
  tree.clear();
  obj->CollectTree(tree);
  for (Object* o : tree) {
    o->destroyed_ = true;
    o->HierarchyChanged();
    for (auto& c : o->components_) {
      // Stopped a second time, as the callbacks above may have started new tasks.
      w.StopTasksOf(c.get());
      c->MarkDead();
    }
    w.deadSinceSweep_ += o->components_.size();
    o->MarkDead();
  }
  // Detaching the top object takes the whole tree along, since children stay owned by their
  // parents.
  std::unique_ptr<Object> owned = obj->DetachFromOwner();
  if (owned) w.Bury(std::move(owned));
}

void Object::KeepAcrossLoads(Object* obj) {
  if (!obj || !obj->IsAlive() || obj->template_) return;
  // The whole tree moves with its root, even when `obj` is a child deep inside it. Parents and
  // flags stay the same, so no callback runs and the epoch stays put.
  Object* r = obj->root();
  World& w = r->world_;
  if (r->scene_ == w.keptScene()) return;
  std::unique_ptr<Object> owned = r->DetachFromOwner();
  if (!owned) return;
  owned->scene_ = w.keptScene();
  w.keptScene()->roots_.push_back(std::move(owned));
}

Object* Object::Find(std::string_view name) { return World::Current().FindObject(name); }

}  // namespace vandrel
