#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/Task.h"
#include "play/BlockManager.h"

namespace vandrel {

class Object;
class Text;
class Image;
class Button;
class Camera;

// The play scene's controller: the round simulation (figure queue, launches, grendos, bites), the
// round lifecycle (start, level target, end, continue) and the hint stock. One per "MainScene".
//
// Scene values (what the scene sets; everything else keeps the constructor's default):
//   HUD: scoreText, levelLabelText, sticksLeftText. playField (parent of every figure, grendo and
//   effect), gameCamera, backgroundImageObject.
//   Templates: stickHolderTemplate (root: BlockManager kind 0, id 0, state 1, markerRoot inside the
//   holder, a Rigidbody and a BoxCollider; child 0 "Body" receives the model), powerMarkerTemplate,
//   homeJumpEffect, grendoTemplate (root: BlockManager kind 1 and its collider; child 0 receives the
//   model), grendoKillPopupTemplate, stickEatenEffect, biteSurvivedEffect.
//   riseAnimBool (a bool every figure model's animator has), grendoAnimStates (3 or more; entry 2 is
//   the turn-away state).
//   grendoIntervalFloor: must lie above 0 and below grendoIntervalStart (8). With the decay of 0.01
//   the maximum reaches 5 after 300 s of running play and a floor F after (8 - F) * 100 s.
//   Colliders, with the default positions: figure holder BoxCollider size (0.5, 1, 0.5), centre
//   (0, 0.5, 0) (the figure's body, standing on the holder's origin); grendo SphereCollider radius 0.9,
//   centre (0, 1, -0.5) (above the waterline, towards the grendo's head). A grendo at its goal (0, 0, 1)
//   then reaches a figure standing up, rising or turning at the front slot, a leaving one (z 1, x 0 to
//   -5) the runners over the queue, and neither the figures lying in the queue.
//   Hints: hintButton (child "Image"; BtnManager code 50), hintCountText, hintShopPanel,
//   hintCoinsImage, hintAdImage, helpHiddenImage.
class PlayerController : public Component {
 public:
  // The launch input of a round: the value of `inputState`.
  struct InputState {
    enum : int {
      Locked = -1,   // from a round start until the queue filler has first run
      Released = 0,  // the next press launches at once
      Held = 1,      // a launch follows whenever the repeat cooldown has run out
    };
  };

  // ---- statics (they outlive the scene) ----
  static inline Ref<PlayerController> instance;
  static inline int world = 0;
  static inline int level = 1;
  static inline int maxLevel = 1;
  static inline int attemptsAtMax = 0;
  static inline int targetScore = 0;
  static inline int lastLevelThisSession = -1;
  static inline int attemptsThisSession = 0;
  static inline int hintPackPrice = 10;
  static inline int hintPackSize = 5;
  static inline int hintUsed = 0;
  // Back to the values a fresh run starts with.
  static void ResetRunState();
  // PlayerP2PNet.matchPhase, 0 without a multiplayer layer.
  [[nodiscard]] static float MatchPhase();

  // ---- figure queue (scene-tunable) ----
  int inputState = InputState::Locked;
  float launchRepeat = 0.25f;
  float queueCapacity = 5;
  float slotSpacing = 1;
  Vector3 queueOrigin{0, 0, 0};
  float slideTime = 0.15f;
  float standUpTime = 0.25f;
  float riseTime = 5;
  float runTime = 2;
  Vector3 risePoint{0, 0.4f, 0};
  Vector3 runTarget{-3, 0.4f, 0};
  Vector3 lyingEuler{0, 0, 90};
  Vector3 runEuler{0, 90, 0};
  std::string riseAnimBool;
  float riseAnimMaxY = 3.5f;
  Vector3 markerBase{0, 0, 0};
  Vector3 markerArea{1, 1, 1};
  Ref<Object> powerMarkerTemplate;
  Ref<Object> homeJumpEffect;
  Ref<Object> stickHolderTemplate;
  Ref<Object> newestStick;
  int sticksPerRound = 20;
  int sticksOnContinue = 20;

  // ---- grendos (scene-tunable) ----
  Ref<BlockManager> grendoTemplate;
  Vector3 grendoSpawn{5, 0, 50};
  Vector3 grendoGoal{0, 0, 1};
  Vector3 grendoExit{-5, 0, 1};
  Vector3 grendoAttackEuler{25, 0, 0};
  Vector3 grendoLeaveEuler{0, 90, 0};
  float grendoSwimTime = 10;
  float grendoWaitTime = 2;
  float grendoLeaveTime = 1;
  std::vector<std::string> grendoAnimStates;
  float grendoIntervalMin = 5;
  float grendoIntervalStart = 8;
  float grendoIntervalFloor = 8;  // the scene must set it between 0 and the start
  float grendoIntervalDecay = 0.01f;
  float grendoIntervalMax = 8;
  int grendoKillScore = 20;
  Ref<Object> grendoKillPopupTemplate;
  Ref<Object> stickEatenEffect;
  Ref<Object> biteSurvivedEffect;

  // ---- round ----
  int peerMode = 0;
  int levelWon = 0;
  int continueCap = 1;
  float allowanceStep = 10000;
  float colourTimer = 0;
  std::string levelWorldFile;
  int stickIdPref = 0;
  int stickSkin = 0;
  int lastRoundSkin = -2;
  std::string stickUnlockedRaw;
  std::vector<std::string> stickUnlocked;
  std::vector<int> skinShuffle;
  int skinShuffleIndex = -1;
  std::string roundInfo;
  int sticksLeft = 0;
  Ref<Text> scoreText;
  Ref<Text> levelLabelText;
  Ref<Text> sticksLeftText;
  Ref<Object> playField;
  Ref<Camera> gameCamera;
  Ref<Object> backgroundImageObject;

  // ---- hints ----
  Ref<Button> hintButton;
  Ref<Text> hintCountText;
  Ref<Object> hintShopPanel;
  Ref<Image> hintCoinsImage;
  Ref<Image> hintAdImage;
  bool helpActive = false;
  Ref<Image> helpHiddenImage;
  float hintEffectDuration = 10;

  // ---- round simulation ----
  // Frame-stepped tasks: the caller starts them on a component (StartTask).
  [[nodiscard]] Task FillStickQueue();
  [[nodiscard]] Task SpawnGrendos();
  [[nodiscard]] Task EndRound();
  [[nodiscard]] Task ShowStatusEffect();
  [[nodiscard]] Task SpawnMarkerAt(Vector3 position, int count);
  void ShowPowerMarkers(int count, BlockManager* figure);
  void SetStickAnimation(int mode, BlockManager* figure);
  void CreateStickAtOrigin();
  void ResolveGrendoBite(BlockManager& figure, BlockManager& grendo);

  // ---- round lifecycle ----
  void StartRound();
  void ContinueRound();
  void OnScoreChanged(int newScore);
  void ChangeSticksLeft(int amount, bool absolute);
  void ClearReturningSticks();
  void ClearLevelWorldFile();
  void LoadWorldProgress();
  int ChooseStickSkin();
  [[nodiscard]] bool CanPayContinueWithCoins() const;
  [[nodiscard]] float GetContinueAllowance() const noexcept { return continueAllowance_; }
  void SetContinueAllowance(float v) noexcept { continueAllowance_ = v; }
  [[nodiscard]] float GetContinuesUsed() const noexcept { return continuesUsed_; }
  void SetContinuesUsed(float v) noexcept { continuesUsed_ = v; }
  void OnRoundResult(int won, Object* figureHolder);
  // The music of a running round, as the sound setting and the scene's music mode want it.
  static void StartRoundMusic();
  // The level target of a level round (levels 1 to 200).
  [[nodiscard]] static int LevelTarget(int level);

  // ---- hint stock ----
  void AddHints(int n);
  void RefreshHintButton();
  void ResetHintButtonLook();
  void SetHelpStep(int step);
  void HandleReservedButton() {}
  // Closes the hint shop (a round end, a new round, a pack that arrived, the hint button again).
  void HideHintShop();
  // The help card over a running round, put away by the next tap (not the one that opened it).
  void ShowHelpCard();
  [[nodiscard]] static bool HintsAreFree() noexcept { return world == 0 && level < 5; }

  // ---- read access for the HUD, the peer layer and tests ----
  [[nodiscard]] const std::vector<Ref<BlockManager>>& sticks() const noexcept { return sticks_; }
  [[nodiscard]] const std::vector<Ref<BlockManager>>& grendos() const noexcept { return grendos_; }
  [[nodiscard]] int reserve() const noexcept { return reserve_; }
  [[nodiscard]] float queueLength() const noexcept { return queueLength_; }
  [[nodiscard]] int nextStickSeq() const noexcept { return nextStickSeq_; }
  [[nodiscard]] int bestPower() const noexcept { return bestPower_; }
  [[nodiscard]] float launchCooldown() const noexcept { return launchCooldown_; }
  [[nodiscard]] float grendoSpawnTimer() const noexcept { return grendoSpawnTimer_; }
  [[nodiscard]] bool grendoSpawnerRunning() const noexcept { return grendoSpawnerRunning_; }
  [[nodiscard]] bool queueFillerRunning() const noexcept { return queueFillerRunning_; }
  [[nodiscard]] const std::vector<int>& returningSeq() const noexcept { return returningSeq_; }
  [[nodiscard]] const std::vector<int>& returningPower() const noexcept { return returningPower_; }
  [[nodiscard]] Vector3 grendoGoalWorld() const noexcept { return grendoGoalWorld_; }
  [[nodiscard]] Vector3 markerScale() const noexcept { return markerScale_; }
  // Decay progress of the spawn interval: 0 at a round start, 1 once the maximum reached the floor.
  [[nodiscard]] float DecayProgress() const noexcept;
  // One interval draw between the minimum and the current maximum, at least one fixed step long.
  [[nodiscard]] float DrawInterval();

 protected:
  void OnWake() override;
  void OnStart() override;
  void OnUpdate() override;
  void OnFixedUpdate() override;
  void OnDestroy() override;

 private:
  // Sounds of a round, played through SoundManager when there is one.
  enum class RoundSound { Launch, Score, Eaten, BiteSurvived, GrendoKilled, Win, Lose };

  // PlayerControllerFigures.cpp
  void StepFigures(float dt);
  void StepInput(float dt);
  // Presses begun before now are not the round's launches.
  void TakePressesSoFar();
  [[nodiscard]] bool HelpCardShowing() const;
  void TryLaunch();
  void ScoreFigure(BlockManager& figure);
  bool PlaceFigure();
  Object* BuildFigureHolder(int character);
  [[nodiscard]] int PickFigureCharacter();
  static Task FillStickQueueRoutine(Ref<PlayerController> self);
  static Task SpawnMarkerRoutine(Ref<PlayerController> self, Vector3 position, int count);
  // PlayerControllerGrendos.cpp
  void StepGrendos(float dt);
  void StepSpawnTimer(float dt);
  void StepInterval(float dt);
  void SpawnOneGrendo();
  void KillGrendo(BlockManager& figure, BlockManager& grendo);
  static Task SpawnGrendosRoutine(Ref<PlayerController> self);
  // PlayerControllerRound.cpp
  void ApplyContinueBudget();
  static Task EndRoundRoutine(Ref<PlayerController> self);
  // PlayerControllerHints.cpp
  static Task StatusEffectRoutine(Ref<PlayerController> self);
  // PlayerControllerSound.cpp
  static void PlayRoundSound(RoundSound sound, bool ignoreLimit);
  static void PauseRoundMusic();
  static void StopRoundMusic();
  static void ResumeRoundMusic();
  [[nodiscard]] static bool RewardedVideoAvailable();

  [[nodiscard]] bool SimulationRuns() const;
  void ReleaseEmptiedQueue();

  std::vector<Ref<BlockManager>> sticks_;
  std::vector<Ref<BlockManager>> grendos_;
  float launchCooldown_ = 0;
  // The last press the launch input has looked at, whether it is the interface's, and the press that
  // closed the help card.
  std::uint64_t seenPress_ = 0;
  bool interfacePress_ = false;
  std::uint64_t helpClosingPress_ = 0;
  std::uint64_t helpOpeningPress_ = 0;
  int nextStickSeq_ = 0;
  int reserve_ = 0;
  float queueLength_ = 0;
  bool queueFillerRunning_ = false;
  std::vector<int> returningSeq_;
  std::vector<int> returningPower_;
  int bestPower_ = 0;
  Vector3 markerScale_{0, 0, 0};
  float grendoScale_ = 1;
  float grendoSpawnTimer_ = 0;
  bool grendoSpawnerRunning_ = false;
  Vector3 grendoGoalWorld_{};
  float continueAllowance_ = 0;
  float continuesUsed_ = 0;
};

}  // namespace vandrel
