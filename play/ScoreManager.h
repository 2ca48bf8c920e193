#pragma once

#include <functional>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace vandrel {

// The round score, the stored high score and the best score since launch, with the last two as they
// stood at the round start. Long-lived: one copy survives scene loads.
class ScoreManager : public Component {
 public:
  static constexpr const char* highScoreKey = "HIGHSCORE";

  static inline Ref<ScoreManager> instance;
  // The handler both events start with: it does nothing, so callers need no null checks.
  static void IgnoreScore(int /*value*/) {}
  // Raised with the new value.
  static inline std::function<void(int)> scoreChanged = &IgnoreScore;
  static inline std::function<void(int)> highScoreChanged = &IgnoreScore;
  // Puts back the do-nothing handler (when its listener goes away).
  static void ResetScoreChangedHandler() { scoreChanged = &IgnoreScore; }
  [[nodiscard]] static bool ScoreChangedIsIgnored() {
    auto* fn = scoreChanged.target<void (*)(int)>();
    return fn && *fn == &IgnoreScore;
  }

  void AddScore(int delta);
  void Reset();

  [[nodiscard]] int Score() const noexcept { return score_; }
  [[nodiscard]] int HighScore() const noexcept { return highScore_; }
  [[nodiscard]] int HighScoreAtRoundStart() const noexcept { return highScoreAtRoundStart_; }
  [[nodiscard]] int SessionBest() const noexcept { return sessionBest_; }
  [[nodiscard]] int SessionBestAtRoundStart() const noexcept { return sessionBestAtRoundStart_; }
  [[nodiscard]] int GetScore() const noexcept { return score_; }
  [[nodiscard]] int GetHighScoreAtRoundStart() const noexcept { return highScoreAtRoundStart_; }
  [[nodiscard]] int GetSessionBestAtRoundStart() const noexcept { return sessionBestAtRoundStart_; }

 protected:
  void OnWake() override;
  void OnStart() override;
  void OnUpdate() override;

 private:
  int score_ = 0;
  int highScore_ = 0;
  int highScoreAtRoundStart_ = 0;
  int sessionBest_ = 0;
  int sessionBestAtRoundStart_ = 0;
};

}  // namespace vandrel
