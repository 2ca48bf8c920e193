/*
 * Holds the state of the run and the coin and play counters. The state accessors return references
 * into one module of the current world, so callers read and change the same values. At start the
 * file path is set, the level file checked, the counters loaded and the ad platform started. A
 * counter change updates the cache and the preferences together and saves at once.
 */
#include "services/GlobalHelper.h"

#include "platform/core/Application.h"
#include "platform/core/Files.h"
#include "platform/core/Object.h"
#include "platform/core/Preferences.h"
#include "platform/core/SingleInstance.h"
#include "platform/core/World.h"
#include "services/ScreenshotRequest.h"
#include "vandrel/BuildSettings.h"

namespace vandrel {

namespace {

constexpr const char* kCoinsKey = "COINS";
constexpr const char* kPlayTimesKey = "playTimes";

// The run's statics live with the world, so every world starts as a fresh run.
struct GlobalHelperState final : WorldModule {
  // The path is set here already, so the level file can be reached before OnStart has run.
  explicit GlobalHelperState(World& w)
      : levelDataPath(Files::Join(w.settings().persistentDataPath, GlobalHelper::levelDataFileName)) {}
  // A negative value means not loaded yet; the first read then fills the cache from the
  // preferences.
  int coinsCache = -1;
  int playTimesCache = -1;
  // Starts one below zero, so the first counted play brings it to 0 and the second to 1.
  int gamesSinceInterstitial = -1;
  int pendingRewardKind = 0;
  bool rewardShowPending = false;
  std::vector<Ref<Object>> persistentObjects;
  std::string levelDataPath;
  int screenshotRequest = ScreenshotRequest::None;
  int editorShotCounter = 0;
};

// The reference belongs to the current world, so it must not be kept past that world's end.
GlobalHelperState& State() { return World::Current().GetModule<GlobalHelperState>(); }

}  // namespace

Ref<GlobalHelper> GlobalHelper::instance;
const XxHash32 GlobalHelper::hasher(static_cast<int>(BuildSettings::peerHashSeed));

int& GlobalHelper::coinsCache() { return State().coinsCache; }
int& GlobalHelper::playTimesCache() { return State().playTimesCache; }
int& GlobalHelper::gamesSinceInterstitial() { return State().gamesSinceInterstitial; }
int& GlobalHelper::pendingRewardKind() { return State().pendingRewardKind; }
bool& GlobalHelper::rewardShowPending() { return State().rewardShowPending; }
std::vector<Ref<Object>>& GlobalHelper::persistentObjects() { return State().persistentObjects; }
std::string& GlobalHelper::levelDataPath() { return State().levelDataPath; }
int& GlobalHelper::screenshotRequest() { return State().screenshotRequest; }
int& GlobalHelper::editorShotCounter() { return State().editorShotCounter; }

Md5& GlobalHelper::md5() {
  thread_local Md5 hasher;
  return hasher;
}

void GlobalHelper::OnWake() {
  if (!ClaimInstance(instance, *this)) return;
  Object::KeepAcrossLoads(gameObject());
}

void GlobalHelper::OnUpdate() {
  // Fills the slot again if it is found empty, since the share task is started through instance.
  if (!instance) instance = this;
}

void GlobalHelper::OnStart() {
  // Has to come before the file check, which takes its path from here.
  levelDataPath() = Files::Join(Application::persistentDataPath(), levelDataFileName);
  InitLevelDataFile();
  (void)GetPlayTimes();
  gamesSinceInterstitial() = -1;
  // Read straight from the store, replacing whatever balance was cached earlier.
  coinsCache() = Preferences::GetInt(kCoinsKey, 0);
  StartAdPlatform();
}

int GlobalHelper::GetCoins() {
  int& cache = coinsCache();
  if (cache < 0) cache = Preferences::GetInt(kCoinsKey, 0);
  return cache;
}

void GlobalHelper::AddCoins(int delta) {
  if (delta == 0) return;
  // GetCoins loads the cache first, so delta is added to the stored balance and not to the -1
  // marker: 40 stored and a delta of 15 give 55. A negative delta spends, and no lower limit is
  // applied here.
  const int balance = GetCoins() + delta;
  coinsCache() = balance;
  Preferences::SetInt(kCoinsKey, balance);
  Preferences::Save();
}

int GlobalHelper::GetPlayTimes() {
  int& cache = playTimesCache();
  if (cache < 0) cache = Preferences::GetInt(kPlayTimesKey, 0);
  return cache;
}

void GlobalHelper::CountPlay() {
  const int plays = GetPlayTimes() + 1;
  playTimesCache() = plays;
  ++gamesSinceInterstitial();
  Preferences::SetInt(kPlayTimesKey, plays);
  Preferences::Save();
}

}  // namespace vandrel
