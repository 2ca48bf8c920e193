/*
 * Builds figures, grendos and stickers through the resource registry and checks their shape,
 * variety and animation. Two recursive walks support this: one turns a model tree into text, so
 * that models compare as strings, and the other gathers its bounds in world space. The animation
 * tests instantiate a model, set states or parameters on its Animator, step the world and then
 * read joint transforms. Joints move during a Step, so a pose has to be read after stepping.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <vector>
#include <set>
#include <string>

#include "platform/anim/Animator.h"
#include "platform/core/Object.h"
#include "platform/core/Resources.h"
#include "platform/core/World.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "scenes/resources/FigureLook.h"
#include "scenes/resources/GameResources.h"
#include "support/WorldFixture.h"

namespace vandrel {
namespace {

// Everything a model draws, in tree order: part names, colours and every vertex.
void Dump(const Object& o, std::string& out, bool vertices) {
  // The text mirrors the tree: A with one child B gives "A{B{}}", so the same parts nested
  // differently produce different text. Colours are rounded to three decimals and vertices to
  // five, which sets the smallest difference a comparison can see. Joint rotations are not
  // written.
  out += o.name();
  if (auto* r = o.GetComponent<MeshRenderer>(); r && r->sharedMaterial()) {
    const Color c = r->sharedMaterial()->color;
    char buf[64];
    std::snprintf(buf, sizeof buf, "(%.3f %.3f %.3f)", static_cast<double>(c.r), static_cast<double>(c.g),
                  static_cast<double>(c.b));
    out += buf;
  }
  // The vertex count is written even when the vertices are not, so meshes of different density
  // differ in the short form too.
  if (auto* f = o.GetComponent<MeshFilter>(); f && f->sharedMesh()) {
    out += "#" + std::to_string(f->sharedMesh()->vertexCount());
    if (vertices)
      for (const Vector3& v : f->sharedMesh()->vertices()) {
        char buf[64];
        std::snprintf(buf, sizeof buf, "%.5f,%.5f,%.5f;", static_cast<double>(v.x), static_cast<double>(v.y),
                      static_cast<double>(v.z));
        out += buf;
      }
  }
  out += "{";
  for (int i = 0; i < o.childCount(); ++i) Dump(*o.GetChild(i), out, vertices);
  out += "}";
}

// Dumps the loaded template itself, without making a copy. A path that does not load gives an
// empty string, so a caller comparing two signatures must also rule out that both are empty.
std::string Signature(const std::string& path, bool vertices = false) {
  std::string out;
  if (Object* t = Resources::Load(path)) Dump(*t, out, vertices);
  return out;
}

class ResourcesModelTest : public test::WorldFixture {
 protected:
  // Registration belongs to one world's resources, so a test that calls Restart has to register
  // again.
  ResourcesModelTest() { RegisterGameResources(world().resources()); }

  // A model placed the way the play scene places one: holder, its child "Body", the model under it.
  Object* PlaceInHolder(const std::string& path) {
    // The result nests as holder, Body, model, which is why callers reach the model with
    // GetChild(0)->GetChild(0). Returns null when the path does not load.
    Object* holder = Object::Create("Stick_0");
    Object* body = Object::Create("Body", holder);
    Object* tmpl = Resources::Load(path);
    if (!tmpl) return nullptr;
    Object::Instantiate(*tmpl, body, false);
    return holder;
  }
  // Finds a joint by trying Hips, then the parts under Hips, then the parts under the four limbs.
  // "ForearmR", for example, is reached through ArmR. Null means that Hips or the joint was not
  // found.
  static Transform* Joint(Object* model, const char* name) {
    Object* hips = model->FindChild("Hips");
    if (!hips) return nullptr;
    if (std::string(name) == "Hips") return hips->transform();
    Transform* t = hips->transform()->Find(name);
    if (!t)
      for (const char* parent : {"ArmL", "ArmR", "LegL", "LegR"})
        if (Transform* p = hips->transform()->Find(parent))
          if ((t = p->Find(name))) break;
    return t;
  }
};

TEST_F(ResourcesModelTest, FigureModelsFitTheHolderLayoutWithEveryStateAndParameter) {
  for (const std::string& path : {std::string("3rd/Stick/Stick_0"), std::string("3rd/Stick/Stick_56"),
                                 std::string("Omvu/Prefabs/StickRandom"), std::string("Stick/Tobrin42")}) {
    SCOPED_TRACE(path);
    test::LogCapture log;
    Object* holder = PlaceInHolder(path);
    ASSERT_NE(holder, nullptr);
    auto* animator = holder->GetChild(0)->GetChild(0)->GetComponent<Animator>();
    ASSERT_NE(animator, nullptr);
    for (const char* state : GameResources::kFigureStates) {
      EXPECT_TRUE(animator->HasState(state)) << state;
      // The fade takes 0.2 seconds, yet currentState must name the new state after a single Step.
      animator->CrossFade(state, 0.2f);
      Step();
      EXPECT_EQ(animator->currentState(), state);
    }
    animator->applyRootMotion = false;
    animator->SetFloat("Speed_f", 5);
    animator->SetBool("Grounded_b", false);
    animator->SetBool("Jump_b", true);
    // Rise is set on top of the jump and speed parameters, so the three following steps run with
    // all of them combined.
    animator->SetBool(GameResources::kRiseAnimBool, true);
    EXPECT_FLOAT_EQ(animator->GetFloat("Speed_f"), 5);
    EXPECT_TRUE(animator->GetBool(GameResources::kRiseAnimBool));
    Step(3);
    // A step that logs anything fails the test. The streamed front() is evaluated only on failure,
    // when there is at least one line to show.
    EXPECT_TRUE(log.lines().empty()) << log.lines().front();
  }
}

// World-space bounds of everything an object tree draws.
void Bounds(const Object& o, Vector3& lo, Vector3& hi) {
  // Widens lo and hi rather than resetting them, so callers seed lo with large positive and hi
  // with large negative values. The first vertex then replaces both. A tree without meshes leaves
  // them inverted.
  if (auto* f = o.GetComponent<MeshFilter>(); f && f->sharedMesh())
    for (const Vector3& v : f->sharedMesh()->vertices()) {
      Vector3 w = o.transform()->TransformPoint(v);
      lo = {std::min(lo.x, w.x), std::min(lo.y, w.y), std::min(lo.z, w.z)};
      hi = {std::max(hi.x, w.x), std::max(hi.y, w.y), std::max(hi.z, w.z)};
    }
  for (int i = 0; i < o.childCount(); ++i) Bounds(*o.GetChild(i), lo, hi);
}

// Covers all numbered figures, the random one and two stickers, 0 and 95. Positions are in world
// space, and the copy is placed without a parent.
TEST_F(ResourcesModelTest, FiguresStandOnTheirOriginAboutOneUnitTallFacingMinusZ) {
  std::vector<std::string> paths;
  for (int n = 0; n < GameResources::kFigureCount; ++n) paths.push_back(GameResources::FigurePath(n));
  paths.push_back(GameResources::kRandomFigure);
  paths.push_back(GameResources::StickerPath(0));
  paths.push_back(GameResources::StickerPath(95));
  for (const std::string& path : paths) {
    SCOPED_TRACE(path);
    Object* model = Object::Instantiate(*Resources::Load(path));
    Step();
    Vector3 lo{1e9f, 1e9f, 1e9f}, hi{-1e9f, -1e9f, -1e9f};
    Bounds(*model, lo, hi);
    EXPECT_NEAR(lo.y, 0.0f, 0.02f);  // the soles
    EXPECT_GT(hi.y, 0.8f);
    EXPECT_LT(hi.y, 1.5f);
    // The larger of hi.x and -lo.x is the farthest reach to either side of x = 0: bounds from -0.4
    // to 0.3 give 0.4, which passes.
    EXPECT_LT(std::max(hi.x, -lo.x), 0.45f);  // the arms hang close
    // The chain dereferences each result, so a figure must have Hips, Head and Face nested in this
    // order.
    Object* face = model->transform()->Find("Hips")->Find("Head")->Find("Face")->gameObject();
    Vector3 flo{1e9f, 1e9f, 1e9f}, fhi{-1e9f, -1e9f, -1e9f};
    Bounds(*face, flo, fhi);
    // Even the rearmost vertex of the face must lie in front of z = -0.05.
    EXPECT_LT(fhi.z, -0.05f);  // the eyes look towards -z
    Object::DestroyNow(model);
  }
}

// Grendo numbers start at 1 and include kGrendoCount, unlike figure numbers, which start at 0. No
// Step runs before measuring, so the bounds are those of the freshly made copy.
TEST_F(ResourcesModelTest, GrendosAreLongerThanAFigureAndFaceMinusZ) {
  for (int n = 1; n <= GameResources::kGrendoCount; ++n) {
    SCOPED_TRACE(n);
    Object* model = Object::Instantiate(*Resources::Load(GameResources::GrendoPath(n)));
    Vector3 lo{1e9f, 1e9f, 1e9f}, hi{-1e9f, -1e9f, -1e9f};
    Bounds(*model, lo, hi);
    EXPECT_GT(hi.z - lo.z, 1.15f);
    EXPECT_LT(hi.z - lo.z, 2.7f);
    EXPECT_LT(hi.y - lo.y, 1.3f);
    Vector3 tlo{1e9f, 1e9f, 1e9f}, thi{-1e9f, -1e9f, -1e9f};
    Bounds(*model->transform()->Find("Trunk")->Find("Teeth")->gameObject(), tlo, thi);
    // The limit is 35% of the length from the -z end: with z from -1 to 1 it is -1 + 2 * 0.35 =
    // -0.3, and the rearmost tooth vertex must stay below that.
    EXPECT_LT(thi.z, lo.z + (hi.z - lo.z) * 0.35f);  // the mouth is at the -z end
    Object::DestroyNow(model);
  }
}

// Duplicates collapse in a set, so its size equals the number of models only if no two are alike.
// Figures and stickers must differ in part names, colours or vertex counts, because their
// signatures leave out vertex positions.
TEST_F(ResourcesModelTest, ModelsWithDifferentNumbersDiffer) {
  std::set<std::string> figures, looks;
  for (int n = 0; n < GameResources::kFigureCount; ++n) {
    figures.insert(Signature(GameResources::FigurePath(n)));
    looks.insert(FigureLook::ForFigure(n).Describe());
  }
  figures.insert(Signature(GameResources::kRandomFigure));
  // The extra one is the random figure, which must not match a numbered one.
  EXPECT_EQ(figures.size(), static_cast<std::size_t>(GameResources::kFigureCount + 1));
  EXPECT_EQ(looks.size(), static_cast<std::size_t>(GameResources::kFigureCount));

  std::set<std::string> grendos;
  // Vertex positions are included here, so grendos may differ in shape alone.
  for (int n = 1; n <= GameResources::kGrendoCount; ++n) grendos.insert(Signature(GameResources::GrendoPath(n), true));
  EXPECT_EQ(grendos.size(), static_cast<std::size_t>(GameResources::kGrendoCount));

  std::set<std::string> stickers;
  for (int m = 0; m < GameResources::kStickerCount; ++m) stickers.insert(Signature(GameResources::StickerPath(m)));
  EXPECT_EQ(stickers.size(), static_cast<std::size_t>(GameResources::kStickerCount));
}

TEST_F(ResourcesModelTest, FiguresThatShareABodyColourDifferInHat) {
  // Told apart at a glance: never the same body colour and hat on two figures.
  std::set<std::string> pairs;
  for (int n = 0; n < GameResources::kFigureCount; ++n) {
    FigureLook l = FigureLook::ForFigure(n);
    char buf[64];
    // Colours are compared at two decimals: 0.501 and 0.504 both print as 0.50 and count as the
    // same body colour.
    std::snprintf(buf, sizeof buf, "%.2f %.2f %.2f / %d", static_cast<double>(l.body.r), static_cast<double>(l.body.g),
                  static_cast<double>(l.body.b), static_cast<int>(l.hatKind));
    EXPECT_TRUE(pairs.insert(buf).second) << "figure " << n << " repeats " << buf;
  }
}

TEST_F(ResourcesModelTest, TheSameNumberGivesTheSameModelInAnotherWorld) {
  const char* paths[] = {"3rd/Stick/Stick_17", "3rd/Grendo/grendo_4", "Stick/Tobrin33", "Omvu/Prefabs/StickRandom"};
  // The signatures are kept as text because they must outlive the first world, which Restart
  // replaces.
  std::vector<std::string> before;
  for (const char* p : paths) before.push_back(Signature(p, true));
  Restart();
  RegisterGameResources(world().resources());
  for (std::size_t i = 0; i < std::size(paths); ++i) {
    // Without this check, a path that failed to load in both worlds would compare equal as two
    // empty strings.
    EXPECT_FALSE(before[i].empty());
    EXPECT_EQ(Signature(paths[i], true), before[i]) << paths[i];
  }
}

TEST_F(ResourcesModelTest, RunningSwingsTheLegsInTurn) {
  Object* holder = PlaceInHolder("3rd/Stick/Stick_5");
  ASSERT_NE(holder, nullptr);
  Object* model = holder->GetChild(0)->GetChild(0);
  auto* animator = model->GetComponent<Animator>();
  animator->SetFloat("Speed_f", 1);
  animator->CrossFade("Running", 0);
  Transform* legL = Joint(model, "LegL");
  Transform* legR = Joint(model, "LegR");
  ASSERT_TRUE(legL && legR);
  // The z of a rotated down vector is the sine of the swing angle, so a span of 0.9 equals 0.45
  // each way, or about 27 degrees. Starting from opposite extremes lets the first sample set both
  // ends.
  float minL = 1e9f, maxL = -1e9f;
  for (int i = 0; i < 60; ++i) {
    Step();
    // The forward swing of one leg is the backward swing of the other.
    Vector3 kneeL = legL->localRotation() * Vector3::down(), kneeR = legR->localRotation() * Vector3::down();
    EXPECT_NEAR(kneeL.z, -kneeR.z, 0.01f);
    minL = std::min(minL, kneeL.z);
    maxL = std::max(maxL, kneeL.z);
  }
  EXPECT_GT(maxL - minL, 0.9f);  // well over +-30 degrees
}

TEST_F(ResourcesModelTest, AvatarSpeedRunsWithoutAStateChange) {
  Object* holder = PlaceInHolder("3rd/Stick/Stick_9");
  Object* model = holder->GetChild(0)->GetChild(0);
  Transform* legL = Joint(model, "LegL");
  ASSERT_NE(legL, nullptr);
  // Steps the world 60 times and returns how far the left leg's direction moved along z. It
  // advances time, so the resting measurement has to be taken before the speed is set.
  auto swing = [&] {
    float lo = 1e9f, hi = -1e9f;
    for (int i = 0; i < 60; ++i) {
      Step();
      float z = (legL->rotation() * Vector3::down()).z;
      lo = std::min(lo, z);
      hi = std::max(hi, z);
    }
    return hi - lo;
  };
  EXPECT_LT(swing(), 0.05f);  // at rest in the queue
  // No CrossFade is called: the speed parameter alone must turn the resting pose into a run.
  model->GetComponent<Animator>()->SetFloat("Speed_f", 5);
  EXPECT_GT(swing(), 0.9f);
}

TEST_F(ResourcesModelTest, PosesReadAsTheirNames) {
  Object* holder = PlaceInHolder("3rd/Stick/Stick_12");
  Object* model = holder->GetChild(0)->GetChild(0);
  auto* animator = model->GetComponent<Animator>();
  // The forearm's joint sits at the elbow and the arm's at the shoulder, so comparing their
  // heights tells whether the upper arm is raised. The 0.05 margin keeps a level arm from counting
  // as raised.
  auto elbowAboveShoulder = [&](const char* arm, const char* fore) {
    return Joint(model, fore)->position().y > Joint(model, arm)->position().y + 0.05f;
  };
  Step(2);
  EXPECT_FALSE(elbowAboveShoulder("ArmR", "ForearmR"));
  EXPECT_FALSE(elbowAboveShoulder("ArmL", "ForearmL"));

  animator->CrossFade("Idle_Wave", 0);
  Step(2);
  EXPECT_TRUE(elbowAboveShoulder("ArmR", "ForearmR"));  // the waving arm is up
  EXPECT_FALSE(elbowAboveShoulder("ArmL", "ForearmL"));

  // Leaving the wave first means the raised right arm below cannot be left over from it. The rise
  // parameter must lift both arms while the crossed-arms state is current.
  animator->CrossFade("Idle_CrossedArms", 0);
  animator->SetBool(GameResources::kRiseAnimBool, true);
  Step(2);
  EXPECT_TRUE(elbowAboveShoulder("ArmR", "ForearmR"));  // climbing: both arms reach up
  EXPECT_TRUE(elbowAboveShoulder("ArmL", "ForearmL"));

  // The rise parameter is still true here, so the knees must come up with both parameters set.
  animator->SetBool("Jump_b", true);
  Step(2);
  // Knees come up in front: the figure faces -z.
  EXPECT_LT(Joint(model, "ShinL")->position().z, Joint(model, "LegL")->position().z - 0.1f);
  // The knee may be at most 0.15 below the hip joint, which a leg hanging straight down is meant
  // to fail.
  EXPECT_GT(Joint(model, "ShinL")->position().y, Joint(model, "LegL")->position().y - 0.15f);
}

TEST_F(ResourcesModelTest, ACopyPosesItsOwnJointsNotTheTemplates) {
  Object* tmpl = Resources::Load("3rd/Stick/Stick_2");
  ASSERT_NE(tmpl, nullptr);
  std::string rest = Signature("3rd/Stick/Stick_2", true);
  // Signature holds no rotations, so the template's arm is remembered separately to show that
  // posing the copy leaves it alone.
  Quaternion templateArm = Joint(tmpl, "ArmR")->localRotation();
  Object* copy = Object::Instantiate(*tmpl);
  copy->GetComponent<Animator>()->CrossFade("Idle_Wave", 0);
  Step(3);
  EXPECT_FALSE(Joint(copy, "ArmR")->localRotation() == templateArm);
  EXPECT_TRUE(Joint(tmpl, "ArmR")->localRotation() == templateArm);
  // Loads the path again and compares vertices, so a change written into the template's meshes
  // would show.
  EXPECT_EQ(Signature("3rd/Stick/Stick_2", true), rest);
}

TEST_F(ResourcesModelTest, GrendosSwimBiteTurnAndRollOverWhenDead) {
  for (int n = 1; n <= GameResources::kGrendoCount; ++n) {
    SCOPED_TRACE(n);
    test::LogCapture log;
    Object* grendo = Object::Create("Grendo");
    Object* slot = Object::Create("Model", grendo);
    Object::Instantiate(*Resources::Load(GameResources::GrendoPath(n)), slot, false);
    Object* model = grendo->GetChild(0)->GetChild(0);
    auto* animator = model->GetComponent<Animator>();
    ASSERT_NE(animator, nullptr);
    for (const char* s : GameResources::kGrendoAnimStates) EXPECT_TRUE(animator->HasState(s)) << s;
    EXPECT_TRUE(animator->HasState("dead"));
    // The first listed state must be the starting one, since the swimming check below begins
    // without a CrossFade.
    EXPECT_EQ(animator->currentState(), GameResources::kGrendoAnimStates[0]);

    Transform* tail = model->transform()->Find("Trunk")->Find("Tail");
    Transform* jaw = model->transform()->Find("Trunk")->Find("Jaw");
    ASSERT_TRUE(tail && jaw);
    float tailLo = 1e9f, tailHi = -1e9f;
    for (int i = 0; i < 60; ++i) {
      Step();
      // The x of the rotated forward vector is the sine of the sideways turn. A span of 0.3 is
      // about 8.6 degrees to either side.
      float x = (tail->localRotation() * Vector3::forward()).x;
      tailLo = std::min(tailLo, x);
      tailHi = std::max(tailHi, x);
    }
    EXPECT_GT(tailHi - tailLo, 0.3f);

    animator->CrossFade(GameResources::kGrendoAnimStates[1], 0);
    float jawMax = 0;
    for (int i = 0; i < 30; ++i) {
      Step();
      // Negating y makes a downward turn positive, and 0.4 is the sine of about 24 degrees.
      // Starting jawMax at 0 ignores upward movement.
      jawMax = std::max(jawMax, -(jaw->localRotation() * Vector3::forward()).y);
    }
    EXPECT_GT(jawMax, 0.4f);  // the jaw drops open

    animator->CrossFade(GameResources::kGrendoAnimStates[2], 0.5f);
    Step(40);
    animator->CrossFade("dead", 0);
    Step(40);
    // The y of the rotated up vector is the cosine of the tilt from upright, so below -0.9 means
    // tipped by more than about 154 degrees.
    EXPECT_LT((model->transform()->Find("Trunk")->rotation() * Vector3::up()).y, -0.9f);  // belly up
    EXPECT_TRUE(log.lines().empty()) << log.lines().front();
  }
}

// Gives three copies of one sticker different controllers and collects the states they start in.
// Three distinct names prove that the columns differ, while Idle_Wave must be available in all of
// them.
TEST_F(ResourcesModelTest, StickerColumnsPlayTheirOwnAnimation) {
  std::set<std::string> starts;
  for (int c = 0; c < 3; ++c) {
    auto controller = GameResources::StickerColumnController(c);
    ASSERT_NE(controller, nullptr);
    Object* cell = Object::Instantiate(*Resources::Load("Stick/Tobrin05"));
    auto* animator = cell->GetComponent<Animator>();
    animator->SetController(controller);
    Step(2);
    starts.insert(animator->currentState());
    EXPECT_TRUE(animator->HasState("Idle_Wave"));
  }
  EXPECT_EQ(starts.size(), 3u);
  // Column 3 wraps round to the controller of column 0.
  EXPECT_EQ(GameResources::StickerColumnController(3), GameResources::StickerColumnController(0));
}

}  // namespace
}  // namespace vandrel
