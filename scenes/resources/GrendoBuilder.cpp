/*
 * Assembles a grendo's part tree under a root object and ties it to its animation. LookFor turns a
 * number into a kind, colours and body radii, and Build derives most positions from those radii,
 * so a change of radii moves the eyes, mouth, tail and fins along with the body. Meshes are asked
 * of ModelParts by name, each with a lambda that can build it. The trunk hangs from the root and
 * the other parts from the trunk, except the lower teeth, which hang from the jaw. The five moving
 * parts are stored as the poser's joints before the last step applies the starting pose.
 */
#include "scenes/resources/GrendoBuilder.h"

#include <cmath>
#include <string>

#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/core/Object.h"
#include "scenes/resources/GameResources.h"
#include "scenes/resources/GrendoPoser.h"
#include "scenes/resources/MeshBuilder.h"
#include "scenes/resources/ModelParts.h"

namespace vandrel {

namespace {
// Shared by the eyes of every kind and by both rows of teeth.
const Color kWhite{0.97f, 0.97f, 0.94f, 1};
const Color kPupil{0.05f, 0.05f, 0.08f, 1};
}  // namespace

// Build dereferences parts_ without a check, so it must not be null.
GrendoBuilder::GrendoBuilder(std::shared_ptr<ModelParts> parts) : parts_(std::move(parts)) {}

GrendoBuilder::Look GrendoBuilder::LookFor(int number) {
  Look l;
  // The second remainder keeps zero and negative numbers in range, since % in C++ keeps the sign
  // of its left side: 7 gives kind 1, and 0 gives (-1 + 6) % 6 + 1 = 6.
  l.kind = ((number - 1) % 6 + 6) % 6 + 1;
  l.eye = kWhite;
  switch (l.kind) {
    case 1:  // shark
      l.body = {0.42f, 0.52f, 0.66f, 1};
      l.belly = {0.92f, 0.93f, 0.95f, 1};
      l.fin = {0.34f, 0.43f, 0.56f, 1};
      l.radii = {0.3f, 0.28f, 0.72f};
      break;
    case 2:  // puffer
      l.body = {0.98f, 0.82f, 0.25f, 1};
      l.belly = {0.99f, 0.95f, 0.75f, 1};
      l.fin = {0.95f, 0.5f, 0.15f, 1};
      l.radii = {0.42f, 0.42f, 0.45f};
      break;
    case 3:  // piranha
      l.body = {0.85f, 0.25f, 0.2f, 1};
      l.belly = {0.98f, 0.6f, 0.3f, 1};
      l.fin = {0.6f, 0.15f, 0.15f, 1};
      l.radii = {0.24f, 0.4f, 0.55f};
      break;
    case 4:  // eel
      l.body = {0.3f, 0.65f, 0.3f, 1};
      l.belly = {0.8f, 0.9f, 0.5f, 1};
      l.fin = {0.2f, 0.45f, 0.25f, 1};
      l.radii = {0.2f, 0.22f, 0.85f};
      break;
    case 5:  // angler
      l.body = {0.38f, 0.22f, 0.5f, 1};
      l.belly = {0.6f, 0.45f, 0.7f, 1};
      l.fin = {0.25f, 0.14f, 0.35f, 1};
      l.radii = {0.38f, 0.34f, 0.52f};
      break;
    default:  // crocodile
      l.body = {0.4f, 0.5f, 0.22f, 1};
      l.belly = {0.85f, 0.82f, 0.55f, 1};
      l.fin = {0.3f, 0.38f, 0.16f, 1};
      l.radii = {0.3f, 0.18f, 0.8f};
      break;
  }
  return l;
}

std::shared_ptr<AnimatorController> GrendoBuilder::GrendoController() {
  // Made on the first call and then handed to every grendo, so a change to this controller reaches
  // all of them.
  static const std::shared_ptr<AnimatorController> shared = [] {
    auto c = std::make_shared<AnimatorController>("Grendo");
    c->AddState(GameResources::kGrendoAnimStates[0], 1.0f);
    c->AddState(GameResources::kGrendoAnimStates[1], 0.6f);
    c->AddState(GameResources::kGrendoAnimStates[2], 0.5f);
    c->AddState(GameResources::kGrendoDeadState, 1.0f, false);
    return c;
  }();
  return shared;
}

void GrendoBuilder::Build(Object& root, int number) const {
  ModelParts& parts = *parts_;
  const Look l = LookFor(number);
  const Vector3 R = l.radii;
  // The mesh names carry the kind and not the number, so grendos 1 and 7 ask for the same names.
  // The shapes below must therefore depend on the kind alone.
  const std::string tag = "grendo" + std::to_string(l.kind) + ":";
  const float front = -R.z;   // the nose
  const float back = R.z;

  auto* animator = root.AddComponent<Animator>();
  animator->SetController(GrendoController());
  auto* poser = root.AddComponent<GrendoPoser>();

  auto bodyMesh = parts.MeshFor(tag + "body", [&] {
    MeshBuilder b;
    b.SetColour(l.body);
    b.Ellipsoid({0, 0, 0}, R, 12, 8);
    // The extras join the body's own mesh before the belly is painted, so low-lying spikes or
    // snout vertices turn pale as well.
    switch (l.kind) {
      case 1:  // dorsal fin and a pointed nose
        b.Cone({0, R.y * 0.7f, 0.05f}, {0, R.y * 1.9f, 0.3f}, 0.14f, 6);
        b.Cone({0, 0.02f, front * 0.7f}, {0, 0.0f, front * 1.2f}, R.y * 0.55f, 8);
        break;
      case 2:  // spikes all over
        for (int i = 0; i < 14; ++i) {
          float a = 2.4f * static_cast<float>(i);  // golden-angle spread
          // Steps y evenly from about 0.96 down to -0.93, and rr is the radius of the unit sphere
          // at that height, so dir has length 1. The fmax keeps rounding from handing sqrt a
          // negative value.
          float y = 1.0f - 2.0f * (static_cast<float>(i) + 0.5f) / 14.0f;
          float rr = std::sqrt(std::fmax(0.0f, 1.0f - y * y));
          Vector3 dir{rr * std::cos(a), y, rr * std::sin(a)};
          if (dir.z < -0.6f) continue;  // keep the face clear
          // The base sits at 0.9 of the body's surface so that no gap shows under the spike.
          // Sideways, with a radius of 0.42, it starts at 0.378 and ends at 0.558.
          Vector3 base = Vector3::Scale(dir, R) * 0.9f;
          b.Cone(base, base + dir * 0.18f, 0.05f, 4);
        }
        break;
      case 3:  // tall fin on the back
        b.Cone({0, R.y * 0.8f, 0.1f}, {0, R.y * 1.5f, 0.35f}, 0.12f, 5);
        break;
      case 4:  // a crest of little fins
        for (int i = 0; i < 5; ++i) {
          // Starts halfway to the nose and steps towards the tail: with R.z = 0.85 the five fins
          // stand from z = -0.425 to 0.595.
          float z = front * 0.5f + static_cast<float>(i) * R.z * 0.3f;
          b.Cone({0, R.y * 0.85f, z}, {0, R.y * 1.45f, z + 0.08f}, 0.06f, 4);
        }
        break;
      case 5:  // the lure's stalk
        b.Tube({0, R.y * 0.9f, front * 0.4f}, {0, R.y * 1.8f, front * 0.8f}, 0.02f, 4);
        // Begins where the first tube ends, making a bent stalk. Its far end is also the centre of
        // the glowing ball built further down, so the two have to be moved together.
        b.Tube({0, R.y * 1.8f, front * 0.8f}, {0, R.y * 1.6f, front * 1.35f}, 0.02f, 4);
        break;
      default:  // long snout and bumps along the back
        b.Box({0, -0.02f, front - 0.22f}, {R.x * 1.2f, R.y * 1.1f, 0.55f});
        for (int i = 0; i < 6; ++i) {
          float z = front * 0.4f + static_cast<float>(i) * R.z * 0.28f;
          b.Ellipsoid({0.08f, R.y * 0.85f, z}, {0.05f, 0.05f, 0.07f}, 5, 3);
          b.Ellipsoid({-0.08f, R.y * 0.85f, z}, {0.05f, 0.05f, 0.07f}, 5, 3);
        }
        break;
    }
    // A pale belly painted on the body itself: a second shell would fight it for depth.
    b.PaintWhere([&](Vector3 v) { return v.y < -R.y * 0.3f; }, l.belly);
    return b.Build("GrendoBody");
  });
  // The colours live in the vertices; the material stays white so tints still apply.
  Object* trunk = parts.AddPart(root, "Trunk", {0, 0, 0}, bodyMesh, Color::white());
  poser->joints[GrendoPoser::Trunk] = trunk->transform();

  // Eyes: big white balls with dark pupils, on top for the crocodile.
  const bool topEyes = l.kind == 6;
  const float eyeR = l.kind == 2 ? 0.12f : (l.kind == 5 ? 0.07f : 0.09f);
  const Vector3 eyeAt = topEyes ? Vector3{R.x * 0.45f, R.y * 0.95f, front * 0.55f}
                                : Vector3{R.x * 0.62f, R.y * 0.35f, front * 0.62f};
  // Both eyes are one mesh with their places baked into the vertices, mirrored in x, which is why
  // the part itself sits at the trunk's origin. The pupils and upper teeth work the same way.
  auto eyes = parts.MeshFor(tag + "eyes", [&] {
    return MeshBuilder()
        .Sphere(eyeAt, eyeR, 8, 5)
        .Sphere({-eyeAt.x, eyeAt.y, eyeAt.z}, eyeR, 8, 5)
        .Build("Eyes");
  });
  parts.AddPart(*trunk, "Eyes", {0, 0, 0}, eyes, l.eye);
  auto pupils = parts.MeshFor(tag + "pupils", [&] {
    // Pushes the pupil forward by 0.75 of the eye's radius. With its own radius of 0.45 it reaches
    // past the white ball's surface; set further back it would vanish inside.
    Vector3 look{0.0f, 0.0f, -eyeR * 0.75f};
    Vector3 a = eyeAt + look + Vector3{eyeR * 0.2f, 0, 0};
    return MeshBuilder()
        .Sphere(a, eyeR * 0.45f, 6, 4)
        .Sphere({-a.x, a.y, a.z}, eyeR * 0.45f, 6, 4)
        .Build("Pupils");
  });
  parts.AddPart(*trunk, "Pupils", {0, 0, 0}, pupils, kPupil);

  // Upper teeth along the mouth line; the lower jaw hinges below and behind them.
  const float mouthY = -R.y * 0.15f;
  // The crocodile's mouth lies ahead of the body ellipsoid, out on the snout: -0.8 - 0.45 = -1.25.
  // The other kinds keep it just short of the nose.
  const float mouthZ = l.kind == 6 ? front - 0.45f : front * 0.92f;
  // Must stay at 3 or more, because the lower row divides by teethCount - 2.
  const int teethCount = l.kind == 3 || l.kind == 5 ? 7 : 5;
  const float toothLen = l.kind == 5 ? 0.11f : 0.07f;
  auto teeth = parts.MeshFor(tag + "teeth", [&] {
    MeshBuilder b;
    for (int i = 0; i < teethCount; ++i) {
      // Spreads the teeth evenly about the middle. For the shark, with R.x = 0.3, five teeth run
      // from x = -0.165 to 0.165 in steps of 0.0825.
      float x = (static_cast<float>(i) / static_cast<float>(teethCount - 1) - 0.5f) * R.x * 1.1f;
      // Teeth further from the middle sit further back, so the row curves round the snout.
      Vector3 base{x, mouthY, mouthZ + std::fabs(x) * 0.6f};
      b.Cone(base, base + Vector3{0, -toothLen, 0}, 0.025f, 4);
    }
    return b.Build("Teeth");
  });
  parts.AddPart(*trunk, "Teeth", {0, 0, 0}, teeth, kWhite);

  // The jaw's pivot, in trunk space. The jaw mesh and lower teeth are built relative to it,
  // reaching forward along -z, so turning the joint swings them about this point.
  const Vector3 hinge{0, mouthY - 0.02f, mouthZ * 0.35f};
  auto jawMesh = parts.MeshFor(tag + "jaw", [&] {
    MeshBuilder b;
    // Distance from the hinge to the mouth line. The ellipsoid runs from 0.05 of it behind the
    // hinge to 1.15 of it in front, so it covers the pivot and passes the mouth line.
    float len = std::fabs(mouthZ - hinge.z);
    b.Ellipsoid({0, -0.04f, -len * 0.55f}, {R.x * 0.7f, R.y * 0.25f, len * 0.6f}, 8, 5);
    return b.Build("Jaw");
  });
  Object* jaw = parts.AddPart(*trunk, "Jaw", hinge, jawMesh, l.belly);
  poser->joints[GrendoPoser::Jaw] = jaw->transform();
  auto lowerTeeth = parts.MeshFor(tag + "lowerTeeth", [&] {
    MeshBuilder b;
    float len = std::fabs(mouthZ - hinge.z);
    // One tooth fewer than above, over a slightly narrower span, so the lower teeth fall between
    // the upper ones: the shark's stand at x = -0.135, -0.045, 0.045 and 0.135.
    for (int i = 0; i < teethCount - 1; ++i) {
      float x = (static_cast<float>(i) / static_cast<float>(teethCount - 2) - 0.5f) * R.x * 0.9f;
      Vector3 base{x, 0.0f, -len * 0.95f + std::fabs(x) * 0.6f};
      b.Cone(base, base + Vector3{0, toothLen * 0.8f, 0}, 0.022f, 4);
    }
    return b.Build("LowerTeeth");
  });
  parts.AddPart(*jaw, "LowerTeeth", {0, 0, 0}, lowerTeeth, kWhite);

  auto tailMesh = parts.MeshFor(tag + "tail", [&] {
    MeshBuilder b;
    const float len = l.kind == 4 ? 0.55f : 0.35f;
    // Starts at the origin, which is the joint the tail beats around. The cones below begin at
    // half the length, inside this tube, so the pieces overlap.
    b.Tube({0, 0, 0}, {0, 0, len * 0.6f}, R.y * 0.35f, R.y * 0.15f, 6);
    if (l.kind == 6) {
      b.Cone({0, 0, len * 0.5f}, {0, 0.02f, len * 1.6f}, R.y * 0.5f, 5);
    } else {
      b.Cone({0, 0, len * 0.5f}, {0, R.y * 1.1f, len * 1.15f}, 0.07f, 4);
      b.Cone({0, 0, len * 0.5f}, {0, -R.y * 0.9f, len * 1.1f}, 0.07f, 4);
    }
    return b.Build("Tail");
  });
  // Set at 0.85 of the body's half length, so the root of the tail stays buried in the body as it
  // swings.
  Object* tail = parts.AddPart(*trunk, "Tail", {0, 0, back * 0.85f}, tailMesh, l.fin);
  poser->joints[GrendoPoser::Tail] = tail->transform();

  auto finMesh = parts.MeshFor(tag + "fin", [&] {
    return MeshBuilder().Ellipsoid({0.12f, 0, 0.04f}, {0.14f, 0.025f, 0.08f}, 6, 3).Build("Fin");
  });
  // The right fin needs its own mesh because the offset from the pivot is baked in. Each fin
  // reaches from 0.02 on the inner side of its joint to 0.26 on the outer side.
  auto finMeshR = parts.MeshFor(tag + "finR", [&] {
    return MeshBuilder().Ellipsoid({-0.12f, 0, 0.04f}, {0.14f, 0.025f, 0.08f}, 6, 3).Build("Fin");
  });
  Object* finL = parts.AddPart(*trunk, "FinL", {R.x * 0.85f, -R.y * 0.3f, front * 0.15f}, finMesh, l.fin);
  Object* finR = parts.AddPart(*trunk, "FinR", {-R.x * 0.85f, -R.y * 0.3f, front * 0.15f}, finMeshR, l.fin);
  poser->joints[GrendoPoser::FinL] = finL->transform();
  poser->joints[GrendoPoser::FinR] = finR->transform();

  if (l.kind == 5) {
    auto lure = parts.MeshFor(tag + "lure", [&] {
      return MeshBuilder().Sphere({0, R.y * 1.6f, front * 1.35f}, 0.06f, 8, 5).Build("Lure");
    });
    parts.AddPart(*trunk, "Lure", {0, 0, 0}, lure, {1.0f, 0.95f, 0.45f, 1});
  }
  // Gives the model its swimming pose at time 0 before any update has run. Joints still unset at
  // this point would be skipped.
  poser->Apply(GrendoPoser::PoseFor(GameResources::kGrendoAnimStates[0], 0));
}

}  // namespace vandrel
