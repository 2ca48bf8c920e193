/*
 * Turns a FigureLook into a tree of parts under a root object, with an Animator and a FigurePoser
 * on the root. Build places hips, head, arms and legs, and records each joint's transform in the
 * poser; BuildHead adds skull and face and passes the top of the skull on to BuildHat, and
 * BuildAccessory comes last. Parts hang from their parents, so turning one joint carries
 * everything below it. Meshes are asked for by a text key made from the sizes that shape them. In
 * all model spaces here up is +y and the figure faces -z.
 */
#include "scenes/resources/FigureBuilder.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <string>

#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/core/Object.h"
#include "scenes/resources/FigurePoser.h"
#include "scenes/resources/GameResources.h"
#include "scenes/resources/MeshBuilder.h"
#include "scenes/resources/ModelParts.h"

namespace vandrel {

namespace {

using Look = FigureLook;

// Builds the name a mesh is requested under, for example "torso:0.0400:0.2400:0.0000:0". A key
// must hold every value its building lambda reads, or two different shapes would share one name; a
// new size used in a lambda has to go into its key too. Four decimals tell sizes apart down to
// 0.0001, and snprintf cuts a longer text off at the buffer's end.
std::string Key(const char* kind, float a, float b = 0, float c = 0, int d = 0) {
  char buf[96];
  std::snprintf(buf, sizeof buf, "%s:%.4f:%.4f:%.4f:%d", kind, static_cast<double>(a), static_cast<double>(b),
                static_cast<double>(c), d);
  return buf;
}

// Vertical and forward half-extents of a head shape of radius r.
struct HeadExtent {
  float up, front;
};
// These factors must follow the shapes built in BuildHead: the cube's edge there is 1.7 r, so its
// half-extent here is 0.85 r. Hat, eyes and glasses are all placed from them, and would float or
// sink if only one side changed.
HeadExtent ExtentOf(Look::HeadShape shape, float r) {
  switch (shape) {
    case Look::HeadShape::Cube: return {0.85f * r, 0.85f * r};
    case Look::HeadShape::Egg: return {1.2f * r, 0.9f * r};
    case Look::HeadShape::Wide: return {0.9f * r, 1.0f * r};
    default: return {r, r};
  }
}

// Indexed by limb number in Build: the arms take red and orange, the legs yellow and green, and
// the torso, limb 5, the violet at the end.
constexpr std::array<Color, 6> kRainbow = {{{0.92f, 0.25f, 0.25f, 1},
                                            {0.98f, 0.60f, 0.15f, 1},
                                            {0.98f, 0.88f, 0.20f, 1},
                                            {0.30f, 0.78f, 0.35f, 1},
                                            {0.25f, 0.55f, 0.95f, 1},
                                            {0.60f, 0.35f, 0.85f, 1}}};

}  // namespace

// Build dereferences the pointer without a check, so it must not be null.
FigureBuilder::FigureBuilder(std::shared_ptr<ModelParts> parts) : parts_(std::move(parts)) {}

std::shared_ptr<AnimatorController> FigureBuilder::FigureController() {
  // Made on the first call and kept for the whole run, so figures built here share one controller
  // object.
  static const std::shared_ptr<AnimatorController> shared = [] {
    auto c = std::make_shared<AnimatorController>("Stick");
    c->AddState("Locomotion", 1.0f);
    c->AddState("Idle_WipeMouth", 2.0f);
    c->AddState("Idle_CheckTime", 2.0f);
    c->AddState("Idle_Wave", 1.6f);
    c->AddState("Idle_Smoking", 3.0f);
    c->AddState("Idle_SexyDance", 2.0f);
    c->AddState("Idle_CrossedArms", 4.0f);
    c->AddState("Falling", 0.8f);
    c->AddState("Walking", 1.0f);
    c->AddState("Running", 0.6f);
    c->AddFloat("Speed_f", 0.0f);
    c->AddBool("Grounded_b", true);
    c->AddBool("Jump_b", false);
    // Build gives the poser this same constant as climbBool; both must name the same parameter.
    c->AddBool(GameResources::kRiseAnimBool, false);
    return c;
  }();
  return shared;
}

std::shared_ptr<AnimatorController> FigureBuilder::ControllerStartingIn(const char* state) {
  // Works on a copy, because changing the default state of the shared controller would change it
  // for the other figures as well.
  auto c = std::make_shared<AnimatorController>(*FigureController());
  (void)c->SetDefaultState(state);
  return c;
}

// The root's origin lies on the ground between the feet. The hips stand legLength above it and the
// head joint bodyLength above the hips, so the parts need no world positions.
void FigureBuilder::Build(Object& root, const FigureLook& look) const {
  ModelParts& parts = *parts_;
  const float r = look.limbRadius;
  const float legHalf = look.legLength * 0.5f;
  // Two segments of 0.45 each make an arm 0.9 of the body's length: a body of 0.24 gets segments
  // of 0.108, and the hands end near the hips.
  const float armSegment = look.bodyLength * 0.45f;
  // Limbs 0-1 are arms, 2-3 legs, 5 the torso.
  auto colourOf = [&](int limb) {
    // The rainbow overrides the body and leg colours; the modulo keeps the limb number inside the
    // table.
    if (look.rainbow) return kRainbow[static_cast<std::size_t>(limb) % kRainbow.size()];
    return limb == 2 || limb == 3 ? look.legs : look.body;
  };

  auto* animator = root.AddComponent<Animator>();
  animator->SetController(FigureController());
  auto* poser = root.AddComponent<FigurePoser>();
  // Must equal the height at which the hips part is placed below, as the poser takes it for the
  // rest position.
  poser->hipsRestY = look.legLength;
  poser->climbBool = GameResources::kRiseAnimBool;

  // The tube runs a little past both ends, below the hips and up into the neck, so no gap shows at
  // the joints.
  auto torsoMesh = parts.MeshFor(Key("torso", r, look.bodyLength), [&] {
    return MeshBuilder().Tube({0, -0.01f, 0}, {0, look.bodyLength + 0.02f, 0}, r * 1.25f, 6).Build("Torso");
  });
  Object* hips = parts.AddPart(root, "Hips", {0, look.legLength, 0}, torsoMesh, colourOf(5));
  poser->joints[FigurePoser::Hips] = hips->transform();

  // The head is a bare joint without a mesh. Skull, face, hat and glasses are its children and so
  // follow it when it turns.
  Object* head = parts.AddPart(*hips, "Head", {0, look.bodyLength, 0}, nullptr, look.head);
  poser->joints[FigurePoser::Head] = head->transform();
  BuildHead(*head, look);

  // Arms hang from the shoulders, a little below the neck; the figure's left is +x.
  auto upperArm = parts.MeshFor(Key("upperArm", r, armSegment), [&] {
    // Limb meshes start at their own origin and reach down -y, so a joint's rotation swings the
    // limb about its upper end. One mesh serves both sides.
    return MeshBuilder().Tube({0, 0.01f, 0}, {0, -armSegment, 0}, r, 5).Build("UpperArm");
  });
  // The sphere at the lower end, wider than the tube, is the hand.
  auto forearm = parts.MeshFor(Key("forearm", r, armSegment), [&] {
    return MeshBuilder().Tube({0, 0, 0}, {0, -armSegment, 0}, r * 0.95f, 5).Sphere({0, -armSegment, 0}, r * 1.6f, 6, 4).Build("Forearm");
  });
  // Sets the arm partly into the torso so that it looks attached: with r = 0.04 the arm's centre
  // is at 0.07 and its inner side at 0.03, while the torso reaches out to 0.05.
  const float shoulderX = r * 1.6f + 0.006f;
  const float shoulderY = look.bodyLength - 0.035f;
  for (int side = 0; side < 2; ++side) {
    float x = side == 0 ? shoulderX : -shoulderX;
    Object* arm = parts.AddPart(*hips, side == 0 ? "ArmL" : "ArmR", {x, shoulderY, 0}, upperArm, colourOf(side));
    Object* fore = parts.AddPart(*arm, side == 0 ? "ForearmL" : "ForearmR", {0, -armSegment, 0}, forearm, colourOf(side));
    poser->joints[side == 0 ? FigurePoser::ArmL : FigurePoser::ArmR] = arm->transform();
    poser->joints[side == 0 ? FigurePoser::ForearmL : FigurePoser::ForearmR] = fore->transform();
  }

  auto thigh = parts.MeshFor(Key("thigh", r, legHalf), [&] {
    return MeshBuilder().Tube({0, 0.01f, 0}, {0, -legHalf, 0}, r * 1.05f, 5).Build("Thigh");
  });
  const float footH = 0.03f;
  // The tube stops at half the foot's height, inside the foot box. The box's underside lies
  // exactly legHalf below the knee, so thigh and shin together put the soles at the root's y = 0.
  // The foot reaches from z = -0.0675 to 0.0175, toes forward.
  auto shin = parts.MeshFor(Key("shin", r, legHalf), [&] {
    return MeshBuilder()
        .Tube({0, 0, 0}, {0, -(legHalf - footH * 0.5f), 0}, r, 5)
        .Box({0, -legHalf + footH * 0.5f, -0.025f}, {r * 2.8f, footH, 0.085f})
        .Build("Shin");
  });
  const float hipX = r * 1.4f + 0.004f;
  for (int side = 0; side < 2; ++side) {
    float x = side == 0 ? hipX : -hipX;
    // Adding 2 turns the side into limb 2 or 3, the numbers colourOf gives the trouser colour.
    Object* leg = parts.AddPart(*hips, side == 0 ? "LegL" : "LegR", {x, 0, 0}, thigh, colourOf(side + 2));
    Object* lower = parts.AddPart(*leg, side == 0 ? "ShinL" : "ShinR", {0, -legHalf, 0}, shin, colourOf(side + 2));
    poser->joints[side == 0 ? FigurePoser::LegL : FigurePoser::LegR] = leg->transform();
    poser->joints[side == 0 ? FigurePoser::ShinL : FigurePoser::ShinR] = lower->transform();
  }

  const HeadExtent e = ExtentOf(look.headShape, look.headRadius);
  // The head centre is worked out as in BuildHead; a different offset here would lift the glasses
  // off the eyes.
  BuildAccessory(*hips, *head, look, 0.025f + e.up);
  // Puts the figure in the opening pose of "Locomotion" at once. It has to come after the loops
  // above, which fill in the joints the pose moves.
  poser->Apply(FigurePoser::PoseFor("Locomotion", 0, {}));
}

void FigureBuilder::BuildHead(Object& head, const FigureLook& look) const {
  ModelParts& parts = *parts_;
  const float r = look.headRadius;
  const HeadExtent e = ExtentOf(look.headShape, r);
  // The skull's lowest point is 0.025 above the joint, and the neck tube reaches 0.04, so the two
  // overlap. A ball head of radius 0.19 has its centre at 0.215 and its top at 0.405.
  const float centre = 0.025f + e.up;
  const int shape = static_cast<int>(look.headShape);
  auto skull = parts.MeshFor(Key("head", r, look.limbRadius, 0, shape), [&] {
    MeshBuilder b;
    b.Tube({0, -0.01f, 0}, {0, 0.04f, 0}, look.limbRadius * 1.1f, 5);
    switch (look.headShape) {
      // A box takes full edge lengths, an ellipsoid takes radii; hence 1.7 r here against the 0.85
      // r of ExtentOf.
      case Look::HeadShape::Cube: b.Box({0, centre, 0}, {1.7f * r, 1.7f * r, 1.7f * r}); break;
      case Look::HeadShape::Egg: b.Ellipsoid({0, centre, 0}, {0.9f * r, 1.2f * r, 0.9f * r}, 10, 7); break;
      case Look::HeadShape::Wide: b.Ellipsoid({0, centre, 0}, {1.25f * r, 0.9f * r, 1.0f * r}, 12, 6); break;
      default: b.Sphere({0, centre, 0}, r, 10, 7); break;
    }
    return b.Build("Head");
  });
  Object* skullPart = parts.AddPart(head, "Skull", {0, 0, 0}, skull, look.head);
  (void)skullPart;

  // Shape and smile share one number: shape 2 gives 4 without a smile and 5 with one, so no two
  // pairs collide.
  auto face = parts.MeshFor(Key("face", r, 0, 0, shape * 2 + (look.smile ? 1 : 0)), [&] {
    MeshBuilder b;
    const float eyeY = centre + 0.15f * r;
    // A cube's front is flat, so its eyes sit on that plane. Round heads curve back beside the
    // nose line: on a ball the surface is about 0.92 r deep at the eyes, and a centre at 0.9
    // leaves them half sunk.
    const float eyeZ = look.headShape == Look::HeadShape::Cube ? -e.front : -0.9f * e.front;
    const float eyeX = 0.36f * r * (look.headShape == Look::HeadShape::Wide ? 1.3f : 1.0f);
    b.Ellipsoid({eyeX, eyeY, eyeZ}, {0.13f * r, 0.2f * r, 0.1f * r}, 6, 4);
    b.Ellipsoid({-eyeX, eyeY, eyeZ}, {0.13f * r, 0.2f * r, 0.1f * r}, 6, 4);
    if (look.smile) {
      const float mouthY = centre - 0.38f * r;
      const float mouthZ = look.headShape == Look::HeadShape::Cube ? -e.front : -0.8f * e.front;
      b.Box({0, mouthY, mouthZ}, {0.42f * r, 0.07f * r, 0.12f * r});
      b.Box({0.24f * r, mouthY + 0.06f * r, mouthZ}, {0.1f * r, 0.12f * r, 0.12f * r});
      b.Box({-0.24f * r, mouthY + 0.06f * r, mouthZ}, {0.1f * r, 0.12f * r, 0.12f * r});
    }
    return b.Build("Face");
  });
  parts.AddPart(head, "Face", {0, 0, 0}, face, look.face);
  BuildHat(head, look, centre + e.up);
}

void FigureBuilder::BuildHat(Object& head, const FigureLook& look, float top) const {
  ModelParts& parts = *parts_;
  const float r = look.headRadius;
  // The rainbow figure gets the mark whatever its hatKind says. The mark has a fixed size and only
  // its height depends on the head.
  if (look.rainbow) {
    // A question mark floating over the head: an arc of tubes and a dot.
    auto mark = parts.MeshFor(Key("question", r, top), [&] {
      MeshBuilder b;
      const float y0 = top + 0.08f, w = 0.012f;
      std::array<Vector3, 6> pts = {{{-0.05f, y0 + 0.11f, 0},
                                     {-0.02f, y0 + 0.15f, 0},
                                     {0.035f, y0 + 0.145f, 0},
                                     {0.055f, y0 + 0.1f, 0},
                                     {0.0f, y0 + 0.055f, 0},
                                     {0.0f, y0 + 0.025f, 0}}};
      // Each tube joins a point to the next, so six points give five tubes.
      for (std::size_t i = 0; i + 1 < pts.size(); ++i) b.Tube(pts[i], pts[i + 1], w, 5);
      b.Sphere({0, y0 - 0.01f, 0}, w * 1.4f, 6, 4);
      return b.Build("Question");
    });
    parts.AddPart(head, "Hat", {0, 0, 0}, mark, look.hat);
    return;
  }
  const int kind = static_cast<int>(look.hatKind);
  if (look.hatKind == Look::Hat::None) return;
  auto hat = parts.MeshFor(Key("hat", r, top, 0, kind), [&] {
    MeshBuilder b;
    switch (look.hatKind) {
      case Look::Hat::Cap:
        b.Ellipsoid({0, top - 0.3f * r, 0}, {1.04f * r, 0.5f * r, 1.04f * r}, 10, 5);
        // The peak runs forward from 0.5 r to 1.4 r in front of the head's middle.
        b.Box({0, top - 0.42f * r, -0.95f * r}, {1.3f * r, 0.1f * r, 0.9f * r});
        break;
      case Look::Hat::TopHat:
        b.Tube({0, top - 0.15f * r, 0}, {0, top + 1.3f * r, 0}, 0.62f * r, 10);
        b.Tube({0, top - 0.15f * r, 0}, {0, top - 0.02f * r, 0}, 1.1f * r, 12);
        break;
      case Look::Hat::Cone:
        b.Cone({0, top - 0.25f * r, 0}, {0, top + 1.8f * r, 0}, 0.7f * r, 10);
        b.Sphere({0, top + 1.85f * r, 0}, 0.18f * r, 6, 4);
        break;
      case Look::Hat::Crown:
        b.Tube({0, top - 0.2f * r, 0}, {0, top + 0.3f * r, 0}, 0.72f * r, 10);
        // Five spikes, 72 degrees apart. Their ring of 0.6 r lies inside the band's 0.72 r, and
        // they start just under its rim, so they grow out of the band.
        for (int i = 0; i < 5; ++i) {
          float a = 2.0f * Mathf::PI * static_cast<float>(i) / 5.0f;
          Vector3 base{0.6f * r * std::cos(a), top + 0.28f * r, 0.6f * r * std::sin(a)};
          b.Cone(base, base + Vector3{0, 0.5f * r, 0}, 0.18f * r, 5);
        }
        break;
      case Look::Hat::Beanie:
        b.Ellipsoid({0, top - 0.25f * r, 0}, {1.06f * r, 0.62f * r, 1.06f * r}, 10, 5);
        b.Sphere({0, top + 0.4f * r, 0}, 0.25f * r, 6, 4);
        break;
      case Look::Hat::Horns:
        // The step of 2 skips 0, so s is -1 and then 1 and mirrors the horn to both sides.
        for (int s = -1; s <= 1; s += 2) {
          Vector3 base{0.5f * r * static_cast<float>(s), top - 0.3f * r, 0};
          b.Cone(base, base + Vector3{0.45f * r * static_cast<float>(s), 0.85f * r, -0.1f * r}, 0.22f * r, 6);
        }
        break;
      case Look::Hat::Antenna:
        for (int s = -1; s <= 1; s += 2) {
          Vector3 base{0.3f * r * static_cast<float>(s), top - 0.1f * r, 0};
          Vector3 tip = base + Vector3{0.35f * r * static_cast<float>(s), 1.1f * r, 0};
          b.Tube(base, tip, 0.05f * r, 4);
          b.Sphere(tip, 0.18f * r, 6, 4);
        }
        break;
      case Look::Hat::Mohawk:
        for (int i = 0; i < 4; ++i) {
          float z = (static_cast<float>(i) - 1.5f) * 0.38f * r;
          // Lowers each spike to follow a round skull. The spikes stand at z = -0.57 r, -0.19 r,
          // 0.19 r and 0.57 r; for the outer ones rise is about 0.82, which sets them some 0.18 r
          // lower, for the inner ones only 0.02 r. The fmax keeps the root's argument from going
          // negative if a spike is ever moved beyond the radius.
          float rise = std::sqrt(std::fmax(0.0f, 1.0f - (z / r) * (z / r)));
          Vector3 base{0, top - 0.2f * r - (1.0f - rise) * r, z};
          b.Cone(base, base + Vector3{0, 0.75f * r, 0.15f * r}, 0.2f * r, 5);
        }
        break;
      case Look::Hat::Halo:
        for (int i = 0; i < 10; ++i) {
          float a0 = 2.0f * Mathf::PI * static_cast<float>(i) / 10.0f;
          // For the last segment i + 1 is 10, a full turn, which closes the ring.
          float a1 = 2.0f * Mathf::PI * static_cast<float>(i + 1) / 10.0f;
          Vector3 p0{0.75f * r * std::cos(a0), top + 0.55f * r, 0.75f * r * std::sin(a0)};
          Vector3 p1{0.75f * r * std::cos(a1), top + 0.55f * r, 0.75f * r * std::sin(a1)};
          b.Tube(p0, p1, 0.07f * r, 4);
        }
        break;
      case Look::Hat::Bow:
        b.Cone({0.55f * r, top + 0.15f * r, 0}, {0, top + 0.05f * r, 0}, 0.35f * r, 6);
        b.Cone({-0.55f * r, top + 0.15f * r, 0}, {0, top + 0.05f * r, 0}, 0.35f * r, 6);
        b.Sphere({0, top + 0.05f * r, 0}, 0.14f * r, 6, 4);
        break;
      default: break;
    }
    return b.Build("Hat");
  });
  parts.AddPart(head, "Hat", {0, 0, 0}, hat, look.hat);
}

void FigureBuilder::BuildAccessory(Object& hips, Object& head, const FigureLook& look, float headCentre) const {
  ModelParts& parts = *parts_;
  const float r = look.limbRadius;
  const float h = look.headRadius;
  const float body = look.bodyLength;
  const int kind = static_cast<int>(look.accessory);
  if (look.accessory == Look::Accessory::None) return;
  // Glasses hang from the head so that they turn with it; the other accessories hang from the hips
  // and move with the torso, with y from 0 at the hips to body at the neck.
  if (look.accessory == Look::Accessory::Glasses) {
    const HeadExtent e = ExtentOf(look.headShape, h);
    auto glasses = parts.MeshFor(Key("glasses", h, headCentre, e.front, static_cast<int>(look.headShape)), [&] {
      const float y = headCentre + 0.15f * h, z = -e.front - 0.02f;
      // The same spacing as the eyes in BuildHead; change both together. For a ball head of 0.19
      // the lenses are centred at 0.068 with radius 0.057, and the bar, 0.061 long, spans the
      // 0.023 between them and runs into both.
      const float x = 0.36f * h * (look.headShape == Look::HeadShape::Wide ? 1.3f : 1.0f);
      return MeshBuilder()
          .Tube({x, y, z}, {x, y, z - 0.01f}, 0.3f * h, 8)
          .Tube({-x, y, z}, {-x, y, z - 0.01f}, 0.3f * h, 8)
          .Box({0, y + 0.05f * h, z - 0.005f}, {2 * x - 0.4f * h, 0.06f * h, 0.01f})
          .Build("Glasses");
    });
    parts.AddPart(head, "Accessory", {0, 0, 0}, glasses, look.accent);
    return;
  }
  auto mesh = parts.MeshFor(Key("accessory", r, body, h, kind), [&] {
    MeshBuilder b;
    switch (look.accessory) {
      case Look::Accessory::Scarf:
        b.Tube({0, body - 0.03f, 0}, {0, body + 0.015f, 0}, r * 2.6f, 8);
        b.Box({0.035f, body - 0.08f, -r * 2.2f}, {0.035f, 0.1f, 0.012f}, Quaternion::Euler(0, 0, 12));
        break;
      case Look::Accessory::Cape:
        b.Box({0, body * 0.45f, r * 1.9f + 0.012f}, {0.17f, body + 0.1f, 0.012f}, Quaternion::Euler(-7, 0, 0));
        b.Tube({-0.06f, body - 0.01f, 0}, {0.06f, body - 0.01f, 0}, r * 0.9f, 5);
        break;
      case Look::Accessory::Backpack:
        // Behind the figure is +z. The pack is 0.08 deep, so its near side is 0.005 clear of the
        // torso's surface at 1.25 r.
        b.Box({0, body * 0.58f, r * 1.25f + 0.045f}, {0.15f, 0.17f, 0.08f});
        b.Box({0, body * 0.58f + 0.095f, r * 1.25f + 0.045f}, {0.15f, 0.02f, 0.06f});
        break;
      case Look::Accessory::Belt:
        b.Tube({0, 0.005f, 0}, {0, 0.04f, 0}, r * 2.1f, 8);
        b.Box({0, 0.0225f, -r * 2.1f}, {0.035f, 0.03f, 0.012f});
        break;
      case Look::Accessory::BowTie:
        b.Cone({0.05f, body - 0.04f, -r * 1.3f}, {0, body - 0.04f, -r * 1.3f}, 0.022f, 5);
        b.Cone({-0.05f, body - 0.04f, -r * 1.3f}, {0, body - 0.04f, -r * 1.3f}, 0.022f, 5);
        break;
      case Look::Accessory::Skirt:
        // The second radius widens the tube downwards, from 1.6 r at the waist to 0.11 at the hem.
        b.Tube({0, 0.07f, 0}, {0, -0.07f, 0}, r * 1.6f, 0.11f, 10);
        break;
      default: break;
    }
    return b.Build("Accessory");
  });
  parts.AddPart(hips, "Accessory", {0, 0, 0}, mesh, look.accent);
}

}  // namespace vandrel
