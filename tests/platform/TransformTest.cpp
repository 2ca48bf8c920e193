#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <map>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "support/WorldFixture.h"

namespace vandrel {
namespace {

void ExpectNear(Vector3 a, Vector3 b, float tol = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}

TEST(EulerAngles, RoundTripsInTheRangeTheGameReads) {
  const Vector3 cases[] = {{0, 0, 0},     {30, 180, 0}, {0, 90, 0},   {10, 20, 30}, {300, 45, 350},
                           {89, 10, 0},   {271, 200, 5}, {0, 359, 0}, {45, 0, 90}};
  for (Vector3 e : cases) {
    Vector3 back = Quaternion::Euler(e).eulerAngles();
    EXPECT_TRUE(Quaternion::Euler(back) == Quaternion::Euler(e)) << e.x << "," << e.y << "," << e.z;
    ExpectNear(back, e, 0.02f);
    for (float v : {back.x, back.y, back.z}) {
      EXPECT_GE(v, 0.0f);
      EXPECT_LT(v, 360.0f);
    }
    EXPECT_TRUE(back.x <= 90.0f || back.x >= 270.0f);
  }
}

TEST(EulerAngles, NegativeAnglesReadBackInZeroTo360) {
  ExpectNear(Quaternion::Euler(-30, -90, 0).eulerAngles(), {330, 270, 0}, 0.02f);
  // 120 degrees about x reads back with x folded into [0, 90].
  Vector3 e = Quaternion::Euler(120, 0, 0).eulerAngles();
  ExpectNear(e, {60, 180, 180}, 0.02f);
}

TEST(EulerAngles, TurnsAboutZThenXThenY) {
  // z first (x axis -> y axis), then x by 90 (y axis -> z axis).
  Quaternion q = Quaternion::Euler(90, 0, 90);
  ExpectNear(q * Vector3::right(), {0, 0, 1});
  // y by 90 turns forward to the right (left-handed).
  ExpectNear(Quaternion::Euler(0, 90, 0) * Vector3::forward(), {1, 0, 0});
}

class TransformTest : public test::WorldFixture {};

TEST_F(TransformTest, LookAtUsesWorldUpAndPointTransformsInvert) {
  Object* o = Object::Create("cam");
  o->transform()->SetPosition({0, 12, 12});
  o->transform()->LookAt({0, 12, 0});
  ExpectNear(o->transform()->forward(), {0, 0, -1});
  ExpectNear(o->transform()->eulerAngles(), {0, 180, 0}, 0.02f);
  Object* child = Object::Create("c", o);
  child->transform()->SetLocalPosition({1, 0, 0});
  Vector3 w = child->transform()->position();
  ExpectNear(w, {-1, 12, 12});
  ExpectNear(o->transform()->InverseTransformPoint(w), {1, 0, 0});
  ExpectNear(o->transform()->TransformDirection({0, 0, 1}), {0, 0, -1});
}

// World values read through a chain are kept between reads; every change up the chain, and a new
// parent, must show in them exactly as a never-read chain of the same local values works them out.
TEST_F(TransformTest, WorldValuesFollowEveryChangeUpTheChainAndANewParent) {
  struct Local {
    Vector3 position, euler, scale{1, 1, 1};
  };
  std::map<const Object*, Local> locals;
  auto set = [&](Object* o, Local l) {
    locals[o] = l;
    o->transform()->SetLocalPosition(l.position);
    o->transform()->SetLocalEulerAngles(l.euler);
    o->transform()->SetLocalScale(l.scale);
  };
  auto expectAsFresh = [&](const Object* obj, const char* step) {
    SCOPED_TRACE(step);
    std::vector<const Object*> chain;
    for (const Object* o = obj; o; o = o->parent()) chain.insert(chain.begin(), o);
    Object* fresh = nullptr;
    for (const Object* o : chain) {
      fresh = Object::Create("fresh", fresh);
      const Local& l = locals[o];
      fresh->transform()->SetLocalPosition(l.position);
      fresh->transform()->SetLocalEulerAngles(l.euler);
      fresh->transform()->SetLocalScale(l.scale);
    }
    const Transform* t = obj->transform();
    const Transform* f = fresh->transform();
    const Vector3 p = t->position(), fp = f->position(), s = t->lossyScale(), fs = f->lossyScale();
    const Quaternion q = t->rotation(), fq = f->rotation();
    const Vector3 tp = t->TransformPoint({0.5f, -1, 2}), ftp = f->TransformPoint({0.5f, -1, 2});
    EXPECT_TRUE(p.x == fp.x && p.y == fp.y && p.z == fp.z);
    EXPECT_TRUE(q.x == fq.x && q.y == fq.y && q.z == fq.z && q.w == fq.w);
    EXPECT_TRUE(s.x == fs.x && s.y == fs.y && s.z == fs.z);
    EXPECT_TRUE(tp.x == ftp.x && tp.y == ftp.y && tp.z == ftp.z);
  };
  Object* root = Object::Create("root");
  Object* mid = Object::Create("mid", root);
  Object* leaf = Object::Create("leaf", mid);
  Object* other = Object::Create("other");
  set(root, {});
  set(mid, {{0, 1, 0}, {}, {1, 1, 1}});
  set(leaf, {{1, 2, 3}, {}, {1, 1, 1}});
  set(other, {{-4, 1, 2}, {0, 0, 30}, {1, 1, 1}});
  expectAsFresh(leaf, "first read");
  ExpectNear(leaf->transform()->position(), {1, 3, 3});
  set(root, {{5, 0, 0}, {}, {1, 1, 1}});
  expectAsFresh(leaf, "root moved");
  ExpectNear(leaf->transform()->position(), {6, 3, 3});
  set(mid, {{0, 1, 0}, {0, 90, 0}, {1, 1, 1}});
  expectAsFresh(leaf, "mid turned");
  set(root, {{5, 0, 0}, {}, {2, 2, 2}});
  expectAsFresh(other, "the other chain");  // its values are kept from here on
  expectAsFresh(leaf, "root scaled");
  EXPECT_EQ(leaf->transform()->lossyScale(), (Vector3{2, 2, 2}));
  leaf->SetParent(other, false);  // the same local values under another parent
  expectAsFresh(leaf, "leaf moved to another parent");
  mid->SetParent(other, false);
  leaf->SetParent(mid, false);
  expectAsFresh(leaf, "its old parent moved too");
  set(other, {{0, 0, 0}, {0, 0, 30}, {1, 1, 1}});
  expectAsFresh(leaf, "the new root moved");
}

// Writing the value a transform already has is no change (kept shapes and placements stay good);
// any other value is one, however small.
TEST_F(TransformTest, OnlyADifferentValueCountsAsAChange) {
  Object* o = Object::Create("o");
  Transform* t = o->transform();
  t->SetLocalPosition({1, 2, 3});
  t->SetLocalRotation(Quaternion::Euler(10, 20, 30));
  t->SetLocalScale({2, 2, 2});
  const std::uint64_t stamp = t->changeStamp();
  t->SetLocalPosition({1, 2, 3});
  t->SetLocalRotation(t->localRotation());
  t->SetLocalScale({2, 2, 2});
  t->SetPosition(t->position());
  t->SetRotation(t->rotation());
  t->Rotate({0, 0, 0});
  EXPECT_EQ(t->changeStamp(), stamp);
  t->SetLocalPosition({1, 2, std::nextafter(3.0f, 4.0f)});
  EXPECT_GT(t->changeStamp(), stamp);
  const std::uint64_t moved = t->changeStamp();
  t->SetLocalScale({2, 2, 2.5f});
  EXPECT_GT(t->changeStamp(), moved);
}

TEST(VectorEquality, UsesTheSmallTolerance) {
  EXPECT_TRUE(Vector3(1, 2, 3) == Vector3(1, 2, 3.000001f));
  EXPECT_FALSE(Vector3(1, 2, 3) == Vector3(1, 2, 3.0001f));
}

}  // namespace
}  // namespace vandrel

namespace vandrel {
namespace {

// Lifts its joint to the height it was last asked for, counting how often it had to.
class Lifter : public Component, private TransformDriver {
 public:
  std::array<Ref<Transform>, 1> joint;
  float height = 0;
  int drives = 0;
  void Ask(float h) {
    height = h;
    Bind(joint);
    DriveLater();
  }
  void Forget() { Unbind(joint); }

 private:
  void Drive() override {
    ++drives;
    joint[0]->SetLocalPosition({0, height, 0});
  }
};

TEST_F(TransformTest, ADrivenTransformIsPlacedOnlyWhenReadOrWritten) {
  Object* root = Object::Create("root");
  Object* arm = Object::Create("arm", root);
  Object* hand = Object::Create("hand", arm);
  hand->transform()->SetLocalPosition({1, 0, 0});
  auto* lifter = root->AddComponent<Lifter>();
  lifter->joint[0] = arm->transform();
  lifter->Ask(1);
  lifter->Ask(2);
  EXPECT_EQ(lifter->drives, 0);  // nothing looked: nothing placed
  // A child's world position reads through the driven parent.
  ExpectNear(hand->transform()->position(), {1, 2, 0});
  EXPECT_EQ(lifter->drives, 1);
  (void)arm->transform()->localPosition();
  EXPECT_EQ(lifter->drives, 1);  // placed once per request

  // A write after a request lands on top of the placement, as it would after an eager one.
  lifter->Ask(3);
  arm->transform()->SetLocalScale({2, 2, 2});
  ExpectNear(arm->transform()->localPosition(), {0, 3, 0});
  ExpectNear(arm->transform()->localScale(), {2, 2, 2});

  // A copy drives nothing of its own until asked; a driver that lets go leaves its joint as it stands.
  Object* copy = Object::Instantiate(*root);
  ExpectNear(copy->GetChild(0)->transform()->localPosition(), {0, 3, 0});
  lifter->Ask(4);
  lifter->Forget();
  ExpectNear(arm->transform()->localPosition(), {0, 3, 0});
  EXPECT_EQ(lifter->drives, 2);
}

}  // namespace
}  // namespace vandrel
