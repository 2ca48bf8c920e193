/*
 * Keeps the round score, writes a beaten record to Preferences at once and reports changes through
 * two replaceable handlers.
 */
#include "play/ScoreManager.h"

#include "platform/core/Object.h"
#include "platform/core/Preferences.h"
#include "platform/core/SingleInstance.h"

namespace vandrel {

void ScoreManager::OnWake() {
  // A copy that fails to claim the instance stops here and is not kept across loads.
  if (!ClaimInstance(instance, *this)) return;
  Object::KeepAcrossLoads(gameObject());
}

void ScoreManager::OnStart() {
  // Cleared before Reset, which copies it into the round-start value.
  sessionBest_ = 0;
  Reset();
}

void ScoreManager::OnUpdate() {
  if (!instance) instance = this;
}

void ScoreManager::AddScore(int delta) {
  score_ += delta;
  // The play scene's handler sees the new score before the record moves.
  if (scoreChanged) scoreChanged(score_);
  // With a record of 10, reaching exactly 10 stores nothing, while 11 is saved and announced.
  if (score_ > highScore_) {
    highScore_ = score_;
    Preferences::SetInt(highScoreKey, highScore_);
    Preferences::Save();
    if (highScoreChanged) highScoreChanged(highScore_);
  }
  if (score_ > sessionBest_) sessionBest_ = score_;
}

void ScoreManager::Reset() {
  score_ = 0;
  highScore_ = Preferences::GetInt(highScoreKey, 0);
  highScoreAtRoundStart_ = highScore_;
  sessionBestAtRoundStart_ = sessionBest_;
}

}  // namespace vandrel
