// The round lifecycle: start with the level target and the continue budget, the score handler, the
// end of a round with its progress save, the continue, the character choice and the sticks counter.
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Preferences.h"
#include "platform/tween/Tweens.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "play/MainController.h"
#include "play/PeerPlay.h"
#include "play/PlayerController.h"
#include "play/PlayerControllerText.h"
#include "play/ScoreManager.h"
#include "services/CloudPart.h"
#include "services/GlobalGameHelper.h"
#include "services/GlobalHelper.h"
#include "services/GlobalMarketHelper.h"
#include "services/Leaderboard.h"
#include "services/ParseDecimal.h"

namespace vandrel {

namespace {

// A label that is not there is skipped, so the round also runs without it.
void SetLabel(const Ref<Text>& label, std::string value) {
  if (Text* t = label.get()) t->text = std::move(value);
}

// Counters read from the progress file or the preferences can hold any integer; they stop at the top.
int Incremented(int v) { return v < std::numeric_limits<int>::max() ? v + 1 : v; }

}  // namespace

// Gives a curve that is highest in the middle of the world: level 1 asks for 5, level 50 for 23,
// level 100 for 30, and level 201 is back at 5.
int PlayerController::LevelTarget(int lvl) {
  // 64 bits, so a level from a damaged record cannot overflow the product.
  const auto product = static_cast<float>((201 - static_cast<std::int64_t>(lvl)) * lvl);
  return Mathf::FloorToInt(product / 400.0f + 5.0f);
}

void PlayerController::LoadWorldProgress() {
  world = Preferences::GetInt("World", 0);
  const LevelRecord record = GlobalHelper::ReadLevelRecord(world);
  // A record with a level below 1 is read as level 1, since LevelTarget and the label start there;
  // the other two values are taken as stored.
  level = record.level < 1 ? 1 : record.level;
  maxLevel = record.maxLevel;
  attemptsAtMax = record.attemptsAtMax;
}

void PlayerController::ChangeSticksLeft(int amount, bool absolute) {
  // The absolute form sets counter and reserve together and starts no filler; StartRound does that
  // itself once the rest of its state is ready.
  if (absolute) {
    sticksLeft = amount;
    reserve_ = amount;
  } else {
    sticksLeft += amount;
    // A loss leaves the reserve alone, because the lost figure left it when it was placed.
    if (amount > 0) {
      reserve_ += amount;
      StartTask(FillStickQueue());
    }
  }
  SetLabel(sticksLeftText, text::FormatD(sticksLeft, 2));
}

void PlayerController::ClearReturningSticks() {
  returningSeq_.clear();
  returningPower_.clear();
  // The best power goes too, so powers from an earlier round do not raise a later continue.
  bestPower_ = 0;
}

void PlayerController::ClearLevelWorldFile() {
  if (levelWorldFile.empty()) return;
  Files::WriteLater(levelWorldFile, "");
}

// A stored id other than -1 is the player's fixed choice and is used as it is. With -1 the
// characters take turns through a shuffled order of entries in stickUnlocked.
int PlayerController::ChooseStickSkin() {
  stickIdPref = Preferences::GetInt("StickId", 0);
  if (stickIdPref != -1) {
    stickSkin = stickIdPref;
    return stickSkin;
  }
  // Without a raw list there is nothing to choose from yet, so the current character stays.
  if (stickUnlockedRaw.empty()) return stickSkin;
  const int n = static_cast<int>(stickUnlocked.size());
  // Two entries or fewer hold no owned id between the ends, so the preference itself is put back
  // to 0 and saved.
  if (n < 3) {
    stickIdPref = 0;
    stickSkin = 0;
    Preferences::SetInt("StickId", 0);
    Preferences::Save();
    return stickSkin;
  }
  // Every owned character comes once before the order is shuffled again.
  if (skinShuffleIndex < 0 || skinShuffleIndex >= static_cast<int>(skinShuffle.size()) - 1) {
    // Entries 1 to n - 2 are the owned ones; a list of six asks for four numbers from 1 to 4.
    skinShuffle = GlobalHelper::PickDistinctRandom(1, n - 2, n - 2);
    skinShuffleIndex = 0;
  } else {
    ++skinShuffleIndex;
  }
  int entry = 1;
  if (skinShuffleIndex >= 0 && skinShuffleIndex < static_cast<int>(skinShuffle.size()))
    entry = skinShuffle[static_cast<size_t>(skinShuffleIndex)];
  // The order may have been drawn from a longer list than the present one, so an index outside it
  // falls back to the first owned entry.
  if (entry < 1 || entry > n - 2) entry = 1;
  stickSkin = ParseDecimal(stickUnlocked[static_cast<size_t>(entry)]).value_or(0);
  return stickSkin;
}

bool PlayerController::CanPayContinueWithCoins() const {
  // Four entries mean at least two ids between the end entries, so a player with a single
  // character is not offered coins as payment.
  return stickUnlocked.size() >= 4 && GlobalHelper::GetCoins() >= GlobalGameHelper::GetContinuePrice();
}

void PlayerController::OnRoundResult(int /*won*/, Object* /*figureHolder*/) {}

// Builds a round from the ground up. Clearing comes first, then the counters the filler and the
// spawner read, and only then are those two started. It does nothing while a round is running.
void PlayerController::StartRound() {
  MainController* mc = MainController::instance.get();
  if (!mc || mc->gameState > 0) return;
  if (peerMode == 0) LoadWorldProgress();

  colourTimer = 0;
  mc->HideAllPanelsExceptFirst();
  mc->ShowPanel(0);
  mc->ShowPanel(2);
  mc->restartReady = 0;
  mc->currentUiState = -1;
  levelWon = 0;

  // In peer mode, while MatchPhase is not 0 and a character is remembered, the one in use is kept;
  // otherwise a choice is made.
  if (!(peerMode != 0 && MatchPhase() != 0 && lastRoundSkin >= -1)) stickSkin = ChooseStickSkin();
  lastRoundSkin = stickSkin;

  // Reset before the score is read, so the label starts from the full target.
  if (ScoreManager* sm = ScoreManager::instance.get()) sm->Reset();
  const int score = ScoreManager::instance ? ScoreManager::instance->GetScore() : 0;
  if (Object* field = playField.get()) {
    for (int i = 0; i < field->childCount(); ++i) Object::Destroy(field->GetChild(i));
  }
  sticks_.clear();
  grendos_.clear();

  // Without a world, or in peer mode, there is no target: the label counts up from zero, and a
  // target of 0 turns off the win test in OnScoreChanged.
  if (world != 0 && peerMode <= 0) {
    SetLabel(levelLabelText, text::FormatD(world, 2) + "-" + text::FormatD(level, 2));
    targetScore = LevelTarget(level);
    SetLabel(scoreText, std::to_string(targetScore - score));
  } else {
    SetLabel(levelLabelText, " ");
    SetLabel(scoreText, "0");
    targetScore = 0;
  }

  // Fills the reserve before the filler starts, which would leave at once on an empty one.
  ChangeSticksLeft(sticksPerRound, true);
  inputState = InputState::Locked;
  TakePressesSoFar();
  HideHintShop();
  // The count shows the stored stock from the first frame of the round.
  AddHints(0);
  // Sequence numbers start again, so powers still waiting under old numbers must be cleared with
  // them.
  nextStickSeq_ = 0;
  ClearReturningSticks();
  grendoIntervalMax = grendoIntervalStart;
  queueLength_ = 0;
  StartTask(FillStickQueue());

  // Due so early that the first spawner run places two grendos, the first nearly at its goal.
  const float z = grendoSpawn.z;
  // With z at 30 and a swim of 10 the timer is 10 * (3 - 30) / 30 = -9, so the first grendo has
  // nine tenths of its swim behind it. A z of 0 would divide by zero and starts the timer at 0.
  grendoSpawnTimer_ = z != 0 ? grendoSwimTime * (3 - z) / z : 0.0f;
  StartTask(SpawnGrendos());

  if (gameCamera) KillTweensOf(gameCamera->transform());
  mc->gameState = 1;

  // Has to run before the attempt is counted below, because the budget is built from earlier
  // attempts and not from this one.
  ApplyContinueBudget();

  if (targetScore > 0 && level == maxLevel) {
    // Counted and saved at the start, so a round that is abandoned also counts as an attempt at
    // the highest level.
    attemptsAtMax = Incremented(attemptsAtMax);
    GlobalHelper::WriteLevelRecord(world, level, maxLevel, attemptsAtMax, true);
  }

  if (peerMode >= 1) {
    mc->ShowPanel(11);
  } else if (GlobalHelper::GetPlayTimes() < 6 || GlobalHelper::gamesSinceInterstitial() == -1 || helpActive) {
    SetHelpStep(0);
    if (helpHiddenImage) helpHiddenImage->gameObject()->SetActive(false);
    mc->ShowPanel(7);
  }

  StartRoundMusic();
}

// Works out how many continues the round may offer and how much score earns one. Higher levels and
// repeated attempts raise the cap; rounds without a target keep a cap of 1.
void PlayerController::ApplyContinueBudget() {
  continueAllowance_ = 0;
  continuesUsed_ = 0;
  continueCap = 1;
  allowanceStep = 10000;
  if (targetScore < 1) return;
  continueCap = level / 100 + 1;
  int earlier = 0;
  if (level == maxLevel) {
    earlier = attemptsAtMax;
  } else if (level == lastLevelThisSession) {
    // Read before the increment below, so it too leaves out the round now starting.
    earlier = attemptsThisSession;
  } else {
    attemptsThisSession = 0;
  }
  lastLevelThisSession = level;
  attemptsThisSession += 1;
  if (targetScore >= 10) {
    // Ten earlier attempts add one continue: 25 of them on level 100 give 2 + 2 = 4.
    continueCap += earlier / 10;
    if (continueCap >= 2) {
      const float b = static_cast<float>(targetScore) * 0.6f - 5.0f;
      // The cap is 2 or more here, so the divisor is at least 1. A target of 30 gives b = 13, and
      // a cap of 3 makes a step of 6.5.
      allowanceStep = b < 0 ? 1.0f : std::max(b / static_cast<float>(continueCap - 1), 1.0f);
    }
  }
}

void PlayerController::OnScoreChanged(int s) {
  // Set back to 1 on each call from 20 points on, so the sum below is worked out afresh and does
  // not pile up.
  if (s >= 20) continueAllowance_ = 1;
  if (!scoreText) return;
  if (targetScore < 1) {
    SetLabel(scoreText, std::to_string(s));
  } else {
    const int score = ScoreManager::instance ? ScoreManager::instance->GetScore() : s;
    SetLabel(scoreText, std::to_string(targetScore - score));
    if (continueAllowance_ >= 1) {
      // allowanceStep is 1 or more, so the division is safe.
      const int n = static_cast<int>(std::floor(static_cast<float>(s - 5) / allowanceStep));
      if (n >= 1) continueAllowance_ += static_cast<float>(n);
      if (continueAllowance_ > static_cast<float>(continueCap)) continueAllowance_ = static_cast<float>(continueCap);
    }
  }
  if (targetScore >= 1 && s >= targetScore) {
    // Set before the routine starts, because EndRoundRoutine reads it to tell a win from a loss.
    levelWon = 1;
    StartTask(EndRound());
  }
}

Task PlayerController::EndRound() { return EndRoundRoutine(Ref<PlayerController>(this)); }

Task PlayerController::EndRoundRoutine(Ref<PlayerController> self) {
  MainController* mc = MainController::instance.get();
  if (!self || !mc || mc->gameState < 1) {
    // A second end in the same round, or no round at all.
    co_await NextFrame();
    co_await NextFrame();
    co_return;
  }
  PlayerController& pc = *self;
  // Also the card the hint button opened, which comes without the flag.
  pc.helpActive = false;
  mc->HidePanel(7);
  pc.ClearLevelWorldFile();
  if (pc.hintButton) pc.hintButton->gameObject()->SetActive(false);
  // The shop goes with its button, or it would show through the result card.
  pc.HideHintShop();
  mc->restartReady = 0;
  // Set before the first wait of this path, so another EndRound call in the meantime stops at the
  // check at the top.
  mc->gameState = -1;

  PeerPlay* peer = PeerPlay::current();
  // A peer win counts for the sound and the result call, but level progress below needs levelWon.
  const bool won = pc.levelWon == 1 || (pc.peerMode > 0 && peer && peer->LocalWon());
  if (won) {
    pc.OnRoundResult(1, pc.newestStick.get());
    PlayRoundSound(RoundSound::Win, true);
  } else {
    PlayRoundSound(RoundSound::Lose, true);
    pc.OnRoundResult(0, pc.newestStick.get());
  }

  if (pc.levelWon == 1) {
    int next = Incremented(level);
    // Only a win that raises the highest level adds to the total, so replaying older levels does
    // not.
    if (maxLevel < next) {
      maxLevel = next;
      const int total = Preferences::GetInt("TotalLevel", 0);
      GlobalMarketHelper::ReportScore(Leaderboard::TotalLevels, Incremented(total));
      Preferences::SetInt("TotalLevel", Incremented(total));
      Preferences::Save();
    }
    // A won last level starts the world over; the highest level keeps its 201.
    if (next > GlobalGameHelper::levelsPerWorld) next = 1;
    // The attempt count goes back to 0 when the next level is the highest one; otherwise it is
    // kept.
    GlobalHelper::WriteLevelRecord(world, next, maxLevel, next == maxLevel ? 0 : attemptsAtMax, true);
    GlobalGameHelper::PushProgressToCloud(CloudPart::WorldLevels);
    if (level > GlobalGameHelper::levelBoardMin) GlobalMarketHelper::ReportScore(Leaderboard::LevelReached, level);
  }

  // A continue is offered after a loss outside peer mode, from the sixth play on, with allowance
  // left and a way to pay.
  const bool offer = pc.levelWon == 0 && GlobalHelper::GetPlayTimes() > 5 &&
                     pc.GetContinueAllowance() > pc.GetContinuesUsed() &&
                     (RewardedVideoAvailable() || pc.CanPayContinueWithCoins()) && pc.peerMode == 0;
  if (offer) {
    // Paused and not stopped, because ContinueRound resumes it.
    PauseRoundMusic();
    co_await WaitSeconds(1.0);
    // The controller is looked up again, since it may have gone during the wait.
    if (MainController* now = MainController::instance.get()) now->EnterUiState(2);
    co_await NextFrame();
    co_return;
  }
  StopRoundMusic();
  const bool peerRound = pc.peerMode > 0;
  if (peerRound && peer) peer->ShowMatchResult();
  co_await WaitSeconds(1.5);
  if (MainController* now = MainController::instance.get()) {
    now->EnterUiState(1);
    if (peerRound) now->ShowPanel(11);
  }
  co_await NextFrame();
}

// Takes the lost round up again. Score, play field and sequence numbers stay as they were; the
// reserve, the interval and the returning powers are renewed.
void PlayerController::ContinueRound() {
  MainController* mc = MainController::instance.get();
  if (!mc || mc->gameState > 0) return;
  continuesUsed_ += 1;
  mc->HideAllPanelsExceptFirst();
  mc->ShowPanel(0);
  mc->ShowPanel(2);
  mc->restartReady = 0;
  mc->gameState = 1;
  mc->currentUiState = -1;

  // Puts the pace back to that of a new round; StepInterval shortens it again from here.
  grendoIntervalMax = grendoIntervalStart;
  inputState = InputState::Released;
  TakePressesSoFar();
  ChangeSticksLeft(sticksOnContinue, true);

  // Every figure of the new reserve comes with half the best scoring power, five at most.
  const int power = bestPower_ < 12 ? bestPower_ / 2 : 5;
  // Cleared by hand and not through ClearReturningSticks, which would also reset bestPower_ and
  // leave a second continue without it.
  returningSeq_.clear();
  returningPower_.clear();
  for (int i = 0; i < reserve_; ++i) {
    returningPower_.push_back(power);
    // These are the numbers PlaceFigure will look up as it takes the reserve one by one.
    returningSeq_.push_back(nextStickSeq_ + i);
  }

  if (mc->gameState == 1) ResumeRoundMusic();
}

}  // namespace vandrel
