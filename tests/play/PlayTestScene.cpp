/*
 * Builds a small world in code for the play tests and gives them ways to read it back.
 * Construction registers the model and sprite resources; LoadScene then registers a builder for
 * "MainScene", runs it through LoadSceneNow and steps one frame. The helpers that read figures and
 * grendos go through the controller made in that builder, so they need LoadScene first. Run state
 * belongs to the PlayerController class and not to one object, so it is reset at both ends of a
 * fixture's life.
 */
#include "PlayTestScene.h"

#include <memory>
#include <vector>

#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Object.h"
#include "platform/core/Preferences.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"
#include "services/GlobalHelper.h"
#include "support/ToneClip.h"

namespace vandrel::test {

namespace {

Object* Template(const std::string& name) { return Object::CreateTemplate(name); }

Text* Label(const std::string& name, Object* parent) {
  return Object::Create(name, parent)->AddComponent<Text>();
}

}  // namespace

PlayFixture::PlayFixture(WorldSettings settings) : WorldFixture(std::move(settings)) { Prepare(); }

void PlayFixture::Prepare() {
  PlayerController::ResetRunState();
  world().SetFrameTime(World::kFixedDelta);
  ResourceRegistry& res = world().resources();
  // The factories below capture this shared_ptr by value, so the controller outlives Prepare, and
  // the three figure models are handed the same instance.
  auto figureStates = std::make_shared<AnimatorController>("Figure");
  figureStates->AddState("Idle_Wave").AddState("Running").AddFloat("Speed_f").AddBool("Grounded_b", true);
  figureStates->AddBool("Jump_b").AddBool("Rise_b");
  for (int id : {0, 3, 5}) {
    res.RegisterTemplate("3rd/Stick/Stick_" + std::to_string(id),
                         [figureStates](Object& root) { root.AddComponent<Animator>()->SetController(figureStates); });
  }
  auto grendoStates = std::make_shared<AnimatorController>("Grendo");
  grendoStates->AddState("swim").AddState("attack").AddState("leave").AddState("dead", 1, false);
  for (int n = 1; n <= 6; ++n) {
    res.RegisterTemplate("3rd/Grendo/grendo_" + std::to_string(n),
                         [grendoStates](Object& root) { root.AddComponent<Animator>()->SetController(grendoStates); });
  }
  for (const char* path : {"Omvu/Images/Btn/SpeedFast", "Omvu/Images/Btn/SpeedNormal"}) {
    const std::string name = path;
    res.RegisterAsset<Sprite>(path, [name] { return std::make_shared<Sprite>(name, 4, 4); });
  }
}

PlayFixture::~PlayFixture() {
  PlayerController::ResetRunState();
}

void PlayFixture::LoadScene(const std::function<void(PlayerController&)>& tune) {
  // Read here and not in the builder, so colliders_ must be set before the LoadScene call;
  // RecommendedContacts does it in its constructor.
  const bool recommended = colliders_ == Colliders::Recommended;
  world().RegisterScene("MainScene", [this, tune, recommended] {
    Object::Create("GlobalHelper")->AddComponent<GlobalHelper>();
    Object::Create("ScoreManager")->AddComponent<ScoreManager>();

    Object* ui = Object::Create("MainController");
    auto* main = ui->AddComponent<MainController>();
    for (int i = 0; i < 12; ++i) main->panels.emplace_back(Object::Create("Panel" + std::to_string(i), ui));

    Object* holder = Template("StickHolder");
    auto* figure = holder->AddComponent<BlockManager>();
    holder->AddComponent<Rigidbody>();
    auto* box = holder->AddComponent<BoxCollider>();
    // The recommended box spans y from 0 to 1 above the holder's origin, the plain one from -0.5
    // to 0.5 around it.
    box->size = recommended ? Vector3(0.5f, 1, 0.5f) : Vector3(1, 1, 1);
    box->center = recommended ? Vector3(0, 0.5f, 0) : Vector3(0, 0, 0);
    // Must stay the first child: ModelName looks for the model under GetChild(0), so Markers comes
    // second.
    Object::Create("Body", holder);
    figure->markerRoot = Object::Create("Markers", holder);

    Object* grendo = Template("Grendo");
    auto* grendoRecord = grendo->AddComponent<BlockManager>();
    grendoRecord->kind = BlockKind::Grendo;
    auto* sphere = grendo->AddComponent<SphereCollider>();
    // Recommended, the sphere covers local y from 0.1 to 1.9 and z from -1.4 to 0.4; plain, it
    // reaches 0.6 each way from the origin.
    sphere->radius = recommended ? 0.9f : 0.6f;
    sphere->center = recommended ? Vector3(0, 1, -0.5f) : Vector3(0, 0, 0);
    Object::Create("Model", grendo);

    Object* root = Object::Create("Player");
    auto* pc = root->AddComponent<PlayerController>();
    pc->playField = Object::Create("PlayField");
    pc->stickHolderTemplate = holder;
    pc->grendoTemplate = grendoRecord;
    // Saved before tune runs, so PlaceGrendo still has a template in tests that set grendoTemplate
    // to null.
    grendoProto_ = grendoRecord;
    pc->powerMarkerTemplate = Template("PowerMarker");
    pc->homeJumpEffect = Template("HomeJump");
    pc->stickEatenEffect = Template("Eaten");
    pc->biteSurvivedEffect = Template("Survived");
    pc->grendoKillPopupTemplate = Template("KillPopup");
    // These names must match the states Prepare adds to the Grendo controller, as "Rise_b" must
    // match a bool of the Figure one.
    pc->grendoAnimStates = {"swim", "attack", "leave"};
    pc->riseAnimBool = "Rise_b";
    pc->grendoIntervalFloor = 3;
    pc->scoreText = Label("Score", ui);
    pc->levelLabelText = Label("Level", ui);
    pc->sticksLeftText = Label("SticksLeft", ui);
    pc->hintCountText = Label("HintCount", ui);
    Object* hint = Object::Create("HintButton", ui);
    pc->hintButton = hint->AddComponent<Button>();
    hint->AddComponent<Image>();
    Object::Create("Image", hint)->AddComponent<Image>();
    pc->hintShopPanel = Object::Create("HintShop", ui);
    pc->helpHiddenImage = Object::Create("HelpHidden", ui)->AddComponent<Image>();
    // Runs last so its values win over those set above. The check is needed because calling an
    // empty std::function throws.
    if (tune) tune(*pc);
  });
  world().LoadSceneNow("MainScene");
  Step();
  // A stored playTimes, even 0, is left alone, so a test can choose its count before loading the
  // scene.
  if (!Preferences::HasKey("playTimes")) PastTheFirstGames(true);
}

void PlayFixture::PastTheFirstGames(bool past) {
  Preferences::SetInt("playTimes", past ? 6 : 0);
  GlobalHelper::playTimesCache() = -1;
  GlobalHelper::gamesSinceInterstitial() = past ? 0 : -1;
}

void PlayFixture::StartRoundAndFill() {
  pc().StartRound();
  Step();
}

// The pointers are a snapshot: keep a Ref instead when stepping on while a figure may be
// destroyed. Indexes count only the records kept, so [0] is the first live figure, not slot 0 of
// sticks().
std::vector<BlockManager*> PlayFixture::Figures() {
  std::vector<BlockManager*> out;
  for (const auto& r : pc().sticks())
    if (BlockManager* b = r.get(); b && !b->gameObject()->destroyPending()) out.push_back(b);
  return out;
}

std::vector<BlockManager*> PlayFixture::FiguresInState(int state) {
  std::vector<BlockManager*> out;
  for (BlockManager* b : Figures())
    if (b->state == state) out.push_back(b);
  return out;
}

// Unlike Figures, this does not test destroyPending, so a grendo marked for destruction is listed
// as long as its Ref still resolves.
std::vector<BlockManager*> PlayFixture::LiveGrendos() {
  std::vector<BlockManager*> out;
  for (const auto& r : pc().grendos())
    if (BlockManager* b = r.get()) out.push_back(b);
  return out;
}

BlockManager* PlayFixture::PlaceGrendo(Vector3 localPosition) {
  BlockManager* g = Object::Instantiate(*grendoProto_.get(), pc().playField.get());
  g->transform()->SetLocalPosition(localPosition);
  return g;
}

Vector3 PlayFixture::LocalPos(const BlockManager* b) { return b->transform()->localPosition(); }

std::string PlayFixture::ModelName(const BlockManager* figure) {
  Object* body = figure->gameObject()->GetChild(0);
  Object* model = body ? body->GetChild(0) : nullptr;
  return model ? model->name() : std::string();
}

// Returns -1 without a marker root, which keeps that case apart from a root with no markers. Three
// children with one pending destruction count as 2.
int PlayFixture::MarkerCount(const BlockManager* figure) {
  Object* root = figure->markerRoot.get();
  if (!root) return -1;
  int n = 0;
  for (int i = 0; i < root->childCount(); ++i)
    if (!root->GetChild(i)->destroyPending()) ++n;
  return n;
}

SoundManager* PlayFixture::AddMusicManager() {
  Object* soundObj = Object::Create("SoundManager");
  soundObj->AddComponent<AudioSource>();
  soundObj->AddComponent<AudioSource>();
  SoundManager* sm = soundObj->AddComponent<SoundManager>();
  sm->menuMusic.clip = ToneClip(30.0f, 0.01f, "menu");
  sm->gameMusic.clip = ToneClip(30.0f, 0.01f, "round");
  Step();
  return sm;
}

// The order of the && matters: musicSource is dereferenced only once IsMusicPlaying is true. A
// playing source without a clip also gives an empty string.
std::string PlayFixture::PlayingTrack(const SoundManager& sm) {
  return sm.IsMusicPlaying() && sm.musicSource->clip ? sm.musicSource->clip->name() : std::string();
}

}  // namespace vandrel::test
