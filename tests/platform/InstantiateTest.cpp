/*
 * Checks what Object::Instantiate carries over to a copy and where the copy or a reparented object
 * ends up. Holder is the probe component: its references show whether they were redirected to the
 * copied tree, and its counter shows when the start callback ran. The placement tests compare
 * local and world positions under a parent that is moved or scaled, and the last test covers
 * component removal.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "support/WorldFixture.h"

namespace vandrel {
namespace {

// Holds a reference to an object, one to a component, one that leaves the tree and a list of them,
// so that each form is tested in copying.
class Holder : public Component {
 public:
  Ref<Object> body;
  Ref<Transform> marker;
  Ref<Object> outside;
  std::vector<Ref<Object>> parts;
  int power = 0;
  int started = 0;

 protected:
  void OnStart() override { ++started; }
};

class InstantiateTest : public test::WorldFixture {};

TEST_F(InstantiateTest, ReferencesInsideTheCopiedTreePointAtTheCopies) {
  Object* outside = Object::Create("Outside");
  Object* tmpl = Object::CreateTemplate("StickHolder");
  Object* body = Object::Create("Body", tmpl);
  Object* marker = Object::Create("Marker", body);
  auto* h = tmpl->AddComponent<Holder>();
  h->body = body;
  h->marker = marker->transform();
  h->outside = outside;
  h->parts = {Ref<Object>(body), Ref<Object>(marker)};
  h->power = 7;

  Object* clone = Object::Instantiate(*tmpl);
  auto* ch = clone->GetComponent<Holder>();
  ASSERT_NE(ch, nullptr);
  EXPECT_EQ(ch->power, 7);
  // The copy has the same shape as the template, so Body is child 0 of the clone and Marker is
  // child 0 of that.
  EXPECT_EQ(ch->body.get(), clone->GetChild(0));
  EXPECT_NE(ch->body.get(), body);
  EXPECT_EQ(ch->marker.get(), clone->GetChild(0)->GetChild(0)->transform());
  EXPECT_EQ(ch->outside.get(), outside);  // outside the tree: unchanged
  ASSERT_EQ(ch->parts.size(), 2u);
  EXPECT_EQ(ch->parts[1].get(), clone->GetChild(0)->GetChild(0));
  EXPECT_FALSE(clone->isTemplate());
  EXPECT_FALSE(clone->GetChild(0)->isTemplate());
  // The template keeps its own references.
  EXPECT_EQ(h->body.get(), body);
}

TEST_F(InstantiateTest, StartRunsAtTheNextStartPointNotInsideInstantiate) {
  Object* tmpl = Object::CreateTemplate("T");
  tmpl->AddComponent<Holder>();
  Object* clone = Object::Instantiate(*tmpl);
  auto* h = clone->GetComponent<Holder>();
  // Waking happens inside Instantiate, but the start callback waits for the next step, which
  // leaves the caller time to set fields first.
  EXPECT_TRUE(h->woken());
  EXPECT_EQ(h->started, 0);
  Step(1);
  EXPECT_EQ(h->started, 1);
}

TEST_F(InstantiateTest, CopyOfALiveObjectUnderAParentKeepsLocalOrWorldPlacement) {
  Object* src = Object::Create("Src");
  src->transform()->SetPosition({1, 2, 3});
  Object* parent = Object::Create("Parent");
  parent->transform()->SetPosition({10, 0, 0});
  Object* local = Object::Instantiate(*src, parent, false);
  // With false the numbers are kept as local ones, so the copy lies at (11, 2, 3) in the world.
  // With true the world position is kept instead, which makes the local one (-9, 2, 3).
  EXPECT_EQ(local->transform()->localPosition(), Vector3(1, 2, 3));
  Object* world = Object::Instantiate(*src, parent, true);
  EXPECT_EQ(world->transform()->position(), Vector3(1, 2, 3));
  Object* placed = Object::Instantiate(*src, Vector3{5, 5, 5}, Quaternion::Euler(0, 90, 0), parent);
  EXPECT_EQ(placed->transform()->position(), Vector3(5, 5, 5));
}

TEST_F(InstantiateTest, ParentingKeepsLocalOrWorldPlacement) {
  Object* a = Object::Create("A");
  a->transform()->SetPosition({0, 5, 0});
  a->transform()->SetLocalScale({2, 2, 2});
  Object* b = Object::Create("B");
  b->transform()->SetPosition({1, 1, 1});
  b->SetParent(a, true);
  EXPECT_EQ(b->transform()->position(), Vector3(1, 1, 1));
  // World to local subtracts the parent's position and divides by its scale: (1 - 0) / 2 = 0.5 and
  // (1 - 5) / 2 = -2.
  EXPECT_EQ(b->transform()->localPosition(), Vector3(0.5f, -2, 0.5f));
  b->SetParent(nullptr, true);
  // Detaching with true has restored (1, 1, 1) as the local position. Attaching with false keeps
  // it, so the world y becomes 1 * 2 + 5 = 7.
  b->SetParent(a, false);
  EXPECT_EQ(b->transform()->localPosition(), Vector3(1, 1, 1));
  EXPECT_EQ(b->transform()->position(), Vector3(2, 7, 2));
  EXPECT_EQ(a->transform()->Find("B"), b->transform());
  EXPECT_EQ(a->GetChild(0), b);
}

TEST_F(InstantiateTest, RemovingAComponentTakesEffectAtOnce) {
  Object* o = Object::Create("O");
  auto* h = o->AddComponent<Holder>();
  // The Ref can be tested after the removal, when the raw pointer must no longer be used.
  Ref<Holder> ref(h);
  o->RemoveComponent(h);
  EXPECT_FALSE(ref);
  EXPECT_EQ(o->GetComponent<Holder>(), nullptr);
}

}  // namespace
}  // namespace vandrel
