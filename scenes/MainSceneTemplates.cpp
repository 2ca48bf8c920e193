/*
 * Builds the objects that the main scene copies during play: the figure holder, the grendo, the
 * power marker, three effects and the kill popup. BuildTemplates makes each root, adds its
 * children and components, and stores the finished root in Parts, which is the only way the
 * results leave this code. The effects all go through Burst and differ just in colour, count,
 * radius, size and height.
 */
#include <cmath>
#include <string>

#include "platform/core/Object.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/TextMesh.h"
#include "play/BlockManager.h"
#include "scenes/MainScene.h"
#include "scenes/ScenePalette.h"
#include "scenes/SceneKit.h"

namespace vandrel {

namespace {

// A ring of small flat drops round a point: the effects' look.
void Burst(Object* root, Color color, int count, float radius, float size, float height) {
  // A count of zero makes no drops, so the division by count below never sees zero.
  for (int i = 0; i < count; ++i) {
    // Spreads the drops evenly over a full turn. With count 6 and radius 0.3, drop 1 is at 60
    // degrees: x 0.15, z about 0.26.
    const float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(count);
    // Odd drops sit 0.05 higher, so the ring looks uneven. With count 5, drops 4 and 0 are
    // neighbours at the same height.
    const float y = height + (i % 2 == 0 ? 0.0f : 0.05f);
    SceneKit::Box(root, "Drop" + std::to_string(i), {radius * std::cos(a), y, radius * std::sin(a)},
                  {size, size * 0.6f, size}, color);
  }
}

}  // namespace

void MainScene::BuildTemplates(Parts& parts) {
  using K = SceneKit;
  using P = ScenePalette;

  // Figure holder: the model goes under "Body"; the power markers under "Markers", above the hips so
  // they show on a lying figure and on a running one.
  Object* holder = Object::CreateTemplate("StickHolder");
  // Left empty here; the template carries no model of its own.
  Object::Create("Body", holder);
  Object* markers = Object::Create("Markers", holder);
  markers->transform()->SetLocalPosition(kMarkerRootPosition);
  markers->transform()->SetLocalScale({kMarkerRootScale, kMarkerRootScale, kMarkerRootScale});
  // The timed hint effect lights a glow plate behind the figure; hidden until then.
  Object* status = Object::Create("Status", holder);
  Object* glow = K::Box(status, "Glow", {0, 0.5f, 0.2f}, {0.7f, 1.2f, 0.05f}, Color{1, 0.92f, 0.2f, 1});
  // Only the plate is switched off. Its parent "Status" stays active, so activating the plate
  // alone is enough to show it.
  glow->SetActive(false);
  auto* figure = holder->AddComponent<BlockManager>();
  figure->kind = BlockKind::Figure;
  figure->id = 0;
  figure->state = BlockState::Queued;
  figure->noRiseAnim = 0;
  // Points at the child made above, so the record reaches its markers without a search by name.
  figure->markerRoot = markers;
  holder->AddComponent<Rigidbody>();
  auto* figureBox = holder->AddComponent<BoxCollider>();
  figureBox->size = kFigureColliderSize;
  figureBox->center = kFigureColliderCenter;
  parts.stickHolderTemplate = holder;

  // The grendo bites through its sphere; the figure holders carry the bodies.
  Object* grendo = Object::CreateTemplate("Grendo");
  Object::Create("Model", grendo);
  auto* grendoRecord = grendo->AddComponent<BlockManager>();
  // The same record type serves figures and grendos, and kind tells them apart. The other fields
  // keep their defaults here, unlike on the figure holder.
  grendoRecord->kind = BlockKind::Grendo;
  auto* grendoSphere = grendo->AddComponent<SphereCollider>();
  grendoSphere->radius = kGrendoColliderRadius;
  grendoSphere->center = kGrendoColliderCenter;
  parts.grendoTemplate = grendo;

  Object* marker = Object::CreateTemplate("PowerMarker");
  // A unit cube, so the scale given to a marker is also its size.
  marker->AddComponent<MeshFilter>()->SetSharedMesh(Mesh::CreateBox({1, 1, 1}));
  marker->AddComponent<MeshRenderer>()->SetSharedMaterial(K::Paint("PowerMarker", P::kGold));
  parts.powerMarkerTemplate = marker;

  Object* jump = Object::CreateTemplate("HomeJumpEffect");
  Burst(jump, Color{1, 1, 1, 1}, 6, 0.3f, 0.07f, 0.1f);
  parts.homeJumpEffect = jump;

  Object* eaten = Object::CreateTemplate("StickEatenEffect");
  Burst(eaten, Color{0.85f, 0.95f, 1.0f, 1}, 5, 0.4f, 0.06f, 0.05f);
  parts.stickEatenEffect = eaten;

  Object* survived = Object::CreateTemplate("BiteSurvivedEffect");
  // Much higher than the eaten effect: these drops sit at 0.9 and 0.95, those at 0.05 and 0.1.
  Burst(survived, Color{0.45f, 0.95f, 1.0f, 1}, 5, 0.3f, 0.06f, 0.9f);
  parts.biteSurvivedEffect = survived;

  Object* popup = Object::CreateTemplate("GrendoKillPopup");
  auto* words = popup->AddComponent<TextMesh>();
  words->text = "+20";
  words->font = K::TextFont();
  words->fontSize = 40;
  words->characterSize = 0.25f;
  words->anchor = TextAnchor::MiddleCenter;
  words->alignment = TextAlignment::Center;
  words->color = P::kGold;
  parts.grendoKillPopupTemplate = popup;
}

}  // namespace vandrel
