#include "play/PlayerController.h"
#include "play/PeerPlay.h"

#include "platform/core/Application.h"
#include "platform/core/Files.h"
#include "platform/core/Input.h"
#include "platform/core/Object.h"
#include "platform/core/Preferences.h"
#include "platform/core/SingleInstance.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "play/MainController.h"
#include "play/PlayerControllerText.h"
#include "play/ScoreManager.h"

namespace vandrel {

namespace {

// The controller whose score handler is installed, so only that one takes it down again.
Ref<PlayerController>& ScoreHandlerOwner() {
  static Ref<PlayerController> owner;
  return owner;
}

}  // namespace

void PlayerController::ResetRunState() {
  world = 0;
  level = 1;
  maxLevel = 1;
  attemptsAtMax = 0;
  targetScore = 0;
  lastLevelThisSession = -1;
  attemptsThisSession = 0;
  hintPackPrice = 10;
  hintPackSize = 5;
  hintUsed = 0;
}

float PlayerController::MatchPhase() { return PeerMatchPhase(); }

void PlayerController::OnWake() {
  ClaimInstance(instance, *this);
}

void PlayerController::OnStart() {
  Application::SetKeepScreenOn(true);
  MainController::ApplyColorTheme(-2, 3);
  if (Object* shop = hintShopPanel.get()) {
    shop->transform()->SetLocalScale(Vector3::one());
    shop->SetActive(false);
  }
  LoadWorldProgress();
  levelWorldFile = Files::Join(Application::persistentDataPath(), "LevelWorld_" + std::to_string(world) + ".txt");
  stickUnlockedRaw = Preferences::GetString("StickUnlocked", ",0,");
  stickUnlocked = text::Split(stickUnlockedRaw, ',');
  // The handler holds a weak reference, and OnDestroy puts the empty one back, so a score raised
  // after this scene is gone reaches nothing.
  ScoreManager::scoreChanged = [self = Ref<PlayerController>(this)](int s) {
    if (PlayerController* pc = self.get()) pc->OnScoreChanged(s);
  };
  ScoreHandlerOwner() = this;
  grendoGoalWorld_ = playField ? playField->transform()->TransformPoint(grendoGoal) : grendoGoal;
}

void PlayerController::OnDestroy() {
  // Compared by identity: the reference itself already reads as none while this is torn down.
  if (ScoreHandlerOwner().identity() == this) {
    ScoreManager::ResetScoreChangedHandler();
    ScoreHandlerOwner() = nullptr;
  }
  if (instance.identity() == this) instance = nullptr;
}

bool PlayerController::SimulationRuns() const {
  const MainController* mc = MainController::instance.get();
  if (!mc || mc->gameState != 1) return false;
  return peerMode == 0 || MatchPhase() == 1.0f;
}

void PlayerController::OnFixedUpdate() {
  if (!SimulationRuns()) return;
  const float dt = Time::deltaTime();
  StepGrendos(dt);
  StepSpawnTimer(dt);
  StepFigures(dt);
  StepInput(dt);
  ReleaseEmptiedQueue();
  if (!queueFillerRunning_ && queueLength_ < queueCapacity) StartTask(FillStickQueue());
  StepInterval(dt);
}

void PlayerController::ReleaseEmptiedQueue() {
  // Only launches give slots back. When grendos have eaten every figure lying in a full queue, nothing
  // is left to launch and the filler would never place again: the round could not go on or end.
  if (queueFillerRunning_ || queueLength_ < queueCapacity || reserve_ <= 0) return;
  for (const Ref<BlockManager>& r : sticks_) {
    const BlockManager* f = r.get();
    if (f && f->id >= 0 && (f->state == BlockState::Slide || f->state == BlockState::Queued)) return;
  }
  queueLength_ = 0;
}

bool PlayerController::HelpCardShowing() const {
  const MainController* mc = MainController::instance.get();
  const Object* card = mc && mc->panels.size() > 7 ? mc->panels[7].get() : nullptr;
  return card && card->activeInHierarchy();
}

void PlayerController::OnUpdate() {
  if (!instance) instance = this;
  MainController* mc = MainController::instance.get();
  if (!mc || SceneManager::ActiveSceneName() != "MainScene" || mc->gameState <= 0) return;
  // The card is put away by a tap while the help flag is up, and whenever it shows (the hint button
  // opens it without the flag), but not by the press that opened it.
  if (Input::GetPointerDown() && (helpActive || HelpCardShowing()) && Input::pointerPressCount() != helpOpeningPress_) {
    // The press that closes the card launches nothing, also when the next fixed step looks at it.
    if (HelpCardShowing()) helpClosingPress_ = Input::pointerPressCount();
    mc->HidePanel(7);
  }
  if (mc->gameState == 1 && (peerMode == 0 || MatchPhase() == 1.0f)) {
    colourTimer += Time::deltaTime();
    if (colourTimer > 60) {
      colourTimer = 0;
      MainController::ApplyColorTheme(-1, 3);
    }
  }
}

}  // namespace vandrel
