#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Object.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/ContactWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "support/WorldFixture.h"

namespace vandrel {
namespace {

std::vector<std::string>* gLog = nullptr;

// Records the contacts its object begins, as "self>other@fixed time".
class ContactProbe : public Component {
 public:
  bool removeOwnCollider = false;

 protected:
  void OnContactBegin(Object& other) override {
    gLog->push_back(name() + ">" + other.name());
    if (removeOwnCollider) gameObject()->RemoveComponent(gameObject()->GetComponent<BoxCollider>());
  }
};

// Moves its object along x by `speed` per fixed step, as the game's fixed step moves figures.
class Mover : public Component {
 public:
  float speed = 0;

 protected:
  void OnFixedUpdate() override {
    transform()->SetPosition(transform()->position() + Vector3{speed, 0, 0});
  }
};

class ContactWorldTest : public test::WorldFixture {
 protected:
  ContactWorldTest() { gLog = &log; }
  ~ContactWorldTest() override { gLog = nullptr; }

  Object* Make(const std::string& name, Vector3 at, bool body, bool sphere = false) {
    Object* o = Object::Create(name);
    o->transform()->SetPosition(at);
    if (sphere) {
      o->AddComponent<SphereCollider>();
    } else {
      o->AddComponent<BoxCollider>();
    }
    if (body) o->AddComponent<Rigidbody>();
    o->AddComponent<ContactProbe>();
    return o;
  }
  // One frame of exactly one fixed step.
  void FixedStep(int n = 1) {
    for (int i = 0; i < n; ++i) world().Step(World::kFixedDelta);
  }

  std::vector<std::string> log;
};

TEST_F(ContactWorldTest, BeginContactOncePerPairPerOverlap) {
  Object* grendo = Make("grendo", {-3, 0, 0}, true);
  Make("figure", {0, 0, 0}, false);
  grendo->AddComponent<Mover>()->speed = 0.5f;
  world().Step(0);  // the mover starts; fixed updates come after a component's start
  // Edges meet when the centres are 1 apart: after four steps (x = -1), contact in that same step.
  FixedStep(3);
  EXPECT_TRUE(log.empty());
  FixedStep(1);
  EXPECT_EQ(log, (std::vector<std::string>{"grendo>figure", "figure>grendo"}));
  FixedStep(3);  // still overlapping: nothing new
  EXPECT_EQ(log.size(), 2u);
  FixedStep(2);  // x = 1.5: apart
  grendo->GetComponent<Mover>()->speed = -0.5f;
  FixedStep(2);  // back to x = 0.5: a new overlap, a new begin
  EXPECT_EQ(log.size(), 4u);
}

TEST_F(ContactWorldTest, PairsNeedABodyAndLiveShapes) {
  Object* a = Make("a", {0, 0, 0}, false);
  Object* b = Make("b", {0.5f, 0, 0}, false);
  FixedStep();
  EXPECT_TRUE(log.empty());  // no rigid body on either side
  auto* body = a->AddComponent<Rigidbody>();
  FixedStep();
  EXPECT_EQ(log.size(), 2u);

  // Removing the body ends the pair at once; a new body on a still overlapping pair begins anew.
  a->RemoveComponent(body);
  FixedStep();
  EXPECT_EQ(log.size(), 2u);
  a->AddComponent<Rigidbody>();
  FixedStep();
  EXPECT_EQ(log.size(), 4u);

  // Hidden objects and disabled colliders take no part.
  b->SetActive(false);
  FixedStep();
  b->SetActive(true);
  b->GetComponent<BoxCollider>()->SetEnabled(false);
  FixedStep();
  EXPECT_EQ(log.size(), 4u);
  b->GetComponent<BoxCollider>()->SetEnabled(true);
  FixedStep();
  EXPECT_EQ(log.size(), 6u);
}

TEST_F(ContactWorldTest, SpheresAndTurnedBoxesOverlapByTheirShapes) {
  Make("ball", {0, 0, 0}, true, true);
  Object* box = Make("box", {1.2f, 0, 0}, false);
  FixedStep();
  EXPECT_TRUE(log.empty());  // 0.5 + 0.5 < 1.2
  box->transform()->SetLocalScale({2, 1, 1});  // now reaches x = 0.2
  FixedStep();
  EXPECT_EQ(log.size(), 2u);

  // A turned box overlaps by its turned shape, not by its bounds or its upright shape.
  Object* turned = Make("turned", {0, 3, 0}, true);
  Object* probe = Make("probe", {0.66f, 3.66f, 0}, false, true);
  probe->GetComponent<SphereCollider>()->radius = 0.1f;
  FixedStep();
  EXPECT_EQ(log.size(), 2u);  // the corner of the upright box is at (0.5, 3.5): 0.23 away
  turned->transform()->SetRotation(Quaternion::Euler(0, 0, 45));
  FixedStep();
  EXPECT_EQ(log.size(), 2u);  // turned, a side faces the probe: 0.5 from the centre, the probe 0.93
  probe->transform()->SetPosition({0.0f, 3.0f + 0.707f + 0.05f, 0});
  FixedStep();
  EXPECT_EQ(log.size(), 4u);  // its top corner (y 3.707) now touches the probe; upright it would not
}

TEST_F(ContactWorldTest, ACallbackThatRemovesItsColliderEndsThePairSafely) {
  Object* a = Make("a", {0, 0, 0}, true);
  Make("b", {0.2f, 0, 0}, false);
  Make("c", {-0.2f, 0, 0}, false);
  a->GetComponent<ContactProbe>()->removeOwnCollider = true;
  FixedStep();
  // a's first callback removes its collider: b's half of that pair and the pair with c never run.
  EXPECT_EQ(log, (std::vector<std::string>{"a>b"}));
  FixedStep(3);
  EXPECT_EQ(log.size(), 1u);
  EXPECT_EQ(world().GetModule<ContactWorld>().touchingCount(), 0);
}

// Shapes are worked out again when the collider's own values or any transform above it change.
TEST_F(ContactWorldTest, ShapesFollowTheirSizeAndTheirParentsNotJustTheirOwnTransform) {
  Object* a = Make("a", {0, 0, 0}, true);
  Object* b = Make("b", {3, 0, 0}, false);
  FixedStep(2);
  EXPECT_TRUE(log.empty());
  b->GetComponent<BoxCollider>()->size = {5, 1, 1};  // now reaches x = 0.5
  FixedStep();
  EXPECT_EQ(log.size(), 2u);
  Object* rig = Object::Create("rig");
  Object* c = Make("c", {0, 5, 0}, false);
  c->SetParent(rig);
  FixedStep(2);
  EXPECT_EQ(log.size(), 2u);
  rig->transform()->SetPosition({0, -5, 0});  // c's own local values stay, its world place is a's
  FixedStep();
  EXPECT_EQ(log.size(), 4u);
  EXPECT_EQ(log.back(), "c>a");
  (void)a;
}

// Shapes are kept while nothing of theirs changes: a collider taken under another parent with its
// local values as they were stands elsewhere, and meets what stands there.
TEST_F(ContactWorldTest, ANewParentMovesAShapeThatKeptItsLocalPlacement) {
  Make("a", {0, 0, 0}, true);
  Object* far = Object::Create("far");
  far->transform()->SetPosition({10, 0, 0});
  Object* near = Object::Create("near");
  Object* c = Make("c", {0, 0, 0}, false);
  c->SetParent(far, false);  // stands at x = 10
  FixedStep(2);
  EXPECT_TRUE(log.empty());
  c->SetParent(near, false);  // the same local values, now at the origin
  FixedStep();
  EXPECT_EQ(log, (std::vector<std::string>{"a>c", "c>a"}));
}

// A crowd along z (the sweep then runs along z): every overlapping, qualifying pair is found, each
// begins once, and the begins come in creation order of the pairs whatever the positions.
TEST_F(ContactWorldTest, ACrowdFindsEveryPairAndBeginsInCreationOrder) {
  std::vector<Object*> crowd;
  std::vector<Collider*> shapes;
  for (int i = 0; i < 40; ++i) {
    // Placed back to front with a scatter in x and y, every third a body, every other a sphere.
    const float z = static_cast<float>(39 - i) * 0.7f;
    Object* o = Make("o" + std::to_string(i), {static_cast<float>((i * 5) % 3) * 0.4f, static_cast<float>(i % 2) * 0.3f, z},
                     i % 3 == 0, i % 2 == 1);
    if (i % 4 == 0) o->transform()->SetRotation(Quaternion::Euler(0, 30.0f * static_cast<float>(i), 20));
    crowd.push_back(o);
    shapes.push_back(o->GetComponent<Collider>());
  }
  FixedStep();
  std::vector<std::string> expected;
  for (std::size_t a = 0; a < shapes.size(); ++a) {
    for (std::size_t b = a + 1; b < shapes.size(); ++b) {
      const bool bodies = a % 3 == 0 || b % 3 == 0;
      if (!bodies || !ContactWorld::ShapesOverlap(*shapes[a], *shapes[b])) continue;
      expected.push_back(crowd[a]->name() + ">" + crowd[b]->name());
      expected.push_back(crowd[b]->name() + ">" + crowd[a]->name());
    }
  }
  ASSERT_GT(expected.size(), 20u);
  EXPECT_EQ(log, expected);
  EXPECT_EQ(world().GetModule<ContactWorld>().touchingCount(), static_cast<int>(expected.size() / 2));
  FixedStep();
  EXPECT_EQ(log.size(), expected.size());
}

}  // namespace
}  // namespace vandrel
