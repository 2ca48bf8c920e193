// The result screen and the continue offer.
#include <string>

#include "localisation/I18N.h"
#include "localisation/TextCase.h"
#include "menus/BtnManager.h"
#include "platform/core/Object.h"
#include "platform/core/Resources.h"
#include "platform/core/World.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"
#include "play/MainController.h"
#include "play/PeerPlay.h"
#include "play/MainControllerText.h"
#include "play/PlayerController.h"
#include "play/ScoreManager.h"
#include "services/GlobalHelper.h"
#include "services/GlobalMarketHelper.h"
#include "services/Leaderboard.h"
#include "services/MusicMode.h"
#include "services/SoundManager.h"
#include "services/SoundSetting.h"

namespace vandrel {

namespace {

// Fills the result screen and runs the timed continue offer that comes before it. EnterResult
// chooses between the level and the endless layout, writes the texts, reports a new best and lets
// SlideResultBar bring in the bar. EnterContinueOffer arranges two buttons by what the player can
// use, video or coins, and starts a countdown whose end calls EndContinueOffer, which enters the
// Result state. The small helpers at the top accept null, so a missing scene reference skips its
// step.
void FadeLabelIn(Text* label, Color colour, float delay) {
  if (!label) return;
  // A fade still running from an earlier result would keep writing the alpha against the new one.
  KillTweensOf(label);
  // Only the alpha is animated afterwards, so the colour set here stays and the label ends fully
  // opaque after 1.5 seconds.
  label->color = colour.WithAlpha(0);
  TweenTo(
      label, [label] { return label->color.a; },
      [label](float a) { label->color = label->color.WithAlpha(a); }, 1.0f, 1.5f)
      .SetDelay(delay);
}

void SetText(const Ref<Text>& label, std::string value) {
  if (label) label->text = std::move(value);
}

// The graphic of a continue button: the image on the button's own object, else its child "Image".
Image* ButtonGraphic(Object* button) {
  if (!button) return nullptr;
  if (Image* own = button->GetComponent<Image>()) return own;
  Object* child = button->FindChild("Image");
  return child ? child->GetComponent<Image>() : nullptr;
}

Image* ChildImage(Object* button) {
  Object* child = button ? button->FindChild("Image") : nullptr;
  return child ? child->GetComponent<Image>() : nullptr;
}

void SetSprite(Image* image, const char* path) {
  if (image) image->sprite = Resources::LoadAsset<Sprite>(path);
}

void SetInteractable(Object* button, bool on) {
  if (!button) return;
  if (Button* b = button->GetComponent<Button>()) b->interactable = on;
}

void SetActionCode(Object* button, int code) {
  if (!button) return;
  if (BtnManager* b = button->GetComponent<BtnManager>()) b->actionCode = code;
}

}  // namespace

void MainController::EnterResult() {
  PlayerController* player = PlayerController::instance.get();
  const int peerMode = player ? player->peerMode : 0;
  // A peer match gets the endless layout even when a world is selected.
  const bool levelResult = PlayerController::world >= 1 && peerMode == 0;
  const bool won = player && player->levelWon == 1;

  Color outcome = Color::white();
  if (levelResult) {
    if (endlessResultGroup) endlessResultGroup->SetActive(false);
    if (levelResultGroup) levelResultGroup->SetActive(true);
    if (player && player->scoreText) player->scoreText->gameObject()->SetActive(false);
    // The endless layout never reaches this, so its fading label stays white.
    outcome = won ? levelWonColor : levelLostColor;
  } else {
    if (endlessResultGroup) endlessResultGroup->SetActive(true);
    if (levelResultGroup) levelResultGroup->SetActive(false);
  }

  ApplyColorTheme(-1, 3.0f);
  ShowStateBasePanels(UiState::Result);
  FadeLabelIn(resultFadeLabel.get(), outcome, 0.5f);

  const ScoreManager* scores = ScoreManager::instance.get();
  const int score = scores ? scores->GetScore() : 0;
  // Both bests are read as they stood at the round's start; a best already raised by this score
  // could not be beaten by it.
  const int sessionBest = scores ? scores->GetSessionBestAtRoundStart() : 0;
  const int highScore = scores ? scores->GetHighScoreAtRoundStart() : 0;

  if (levelResult) {
    FadeLabelIn(levelResultText.get(), outcome, 0.0f);
    SetText(levelResultText, ToUpperInvariant(I18N::Translate(won ? "^success" : "^game_over")));
  } else {
    // A room match reuses the two best-score fields for matches played and won, so 7 played shows
    // as "007".
    if (InRoomMatch()) {
      const PeerPlay* peer = PeerPlay::current();
      SetText(resultHighScoreText, uitext::FormatD(peer ? peer->MatchesPlayed() : 0, 3));
      SetText(resultSessionBestText, uitext::FormatD(peer ? peer->MatchesWon() : 0, 3));
    } else {
      SetText(resultHighScoreText, uitext::FormatD(highScore, 3));
      SetText(resultSessionBestText, uitext::FormatD(sessionBest, 3));
    }
    // With a session best of 40 and a high score of 90, a score of 95 gives "^high_score", 60
    // gives "^high_score_now", and 40 clears the text because a tie is no record.
    if (score > sessionBest)
      SetText(resultRecordText, I18N::Translate(score > highScore ? "^high_score" : "^high_score_now"));
    else
      SetText(resultRecordText, "");
  }

  // A second result in a row (the popup closer, a skipped video) neither reports nor counts again.
  if (currentUiState != UiState::Result) {
    if (score > sessionBest) GlobalMarketHelper::ReportScore(Leaderboard::BestScore, score);
    GlobalHelper::CountPlay();
  }

  // MarkRestartReady follows a quarter of a second later, and the captured reference is checked
  // then because the controller may be gone by that time.
  if (restartReady <= 0) {
    Ref<MainController> self(this);
    Invoke("MarkRestartReady", 0.25, [self] {
      if (self) self->MarkRestartReady();
    });
  }

  SlideResultBar();
}

void MainController::SlideResultBar() {
  if (!resultBarButton) return;
  Transform* t = resultBarButton->transform();
  KillTweensOf(t, true);
  // A hop cut short can leave the button off its place, and the relative jump below would then
  // start from there.
  t->SetLocalPosition(resultBarButtonHome_);
  if (Object* bar = resultBarButton->parent()) {
    if (RectTransform* rect = bar->GetComponent<RectTransform>()) {
      KillTweensOf(rect);
      // The bar starts one full height below its resting place: with a height of 200 it moves from
      // -200 to 0 in half a second, after a short delay.
      rect->SetAnchoredPosition({0, -rect->size().y});
      TweenTo(
          rect, [rect] { return rect->anchoredPosition().y; }, [rect](float y) { rect->SetAnchoredPositionY(y); },
          0.0f, 0.5f)
          .SetDelay(0.25f);
    }
  }
  // The button keeps hopping only for a player who holds at least 100 coins; the tween has no end
  // of its own and is killed on the next call.
  if (GlobalHelper::GetCoins() >= 100)
    TweenLocalJump(t, Vector3{0, 0, 0}, 30.0f, 1, 1.0f).SetRelative().SetLoops(-1);
}

void MainController::EnterContinueOffer() {
  ShowPanel(UiPanel::RoundCompanion);
  ShowPanel(UiPanel::ContinueOffer);
  if (Object* offer = Panel(UiPanel::ContinueOffer)) {
    Transform* t = offer->transform();
    KillTweensOf(t);
    // The panel enters from 1024 units to the left, so any older slide has to be killed before
    // this position is set.
    t->SetLocalPosition({-1024, 0, 0});
    TweenLocalMoveX(t, 0, 0.5f).SetEase(Ease::OutBack);
  }

  Image* countdown = continueCountdownImage.get();
  Image* secondary = secondaryContinueImage.get();
  if (countdown) countdown->fillAmount = 1;
  // The buttons are not referenced directly but found as the parents of the two images; without an
  // image its button is left unconfigured.
  Object* first = countdown ? countdown->gameObject()->parent() : nullptr;
  Object* second = secondary ? secondary->gameObject()->parent() : nullptr;
  // Codes and sprites are set again on every entry, because an offer without a video swaps the
  // sprites and changes the first button's code.
  SetActionCode(first, 21);
  SetActionCode(second, 22);
  SetSprite(ChildImage(first), kWatchAdSprite);
  SetSprite(ChildImage(second), kCoinContinueSprite);

  const bool video = GlobalHelper::IsRewardedVideoAvailable();
  const PlayerController* player = PlayerController::instance.get();
  const bool coins = player && player->CanPayContinueWithCoins();
  // The second button is the coin alternative to the video, so it is enabled only when both ways
  // are open. With a video but no coins, the first button still offers the video and the second is
  // greyed out.
  if (coins && video) {
    SetInteractable(second, true);
    if (Image* g = ButtonGraphic(second)) g->color = ColorAt(buttonColors, 1, Color::white());
  } else {
    SetInteractable(second, false);
    if (Image* g = ButtonGraphic(second)) g->color = disabledButtonColor;
    if (!video) {
      // No video to watch: the first button pays with coins instead.
      SetSprite(ChildImage(first), kCoinContinueSprite);
      SetSprite(ChildImage(second), kWatchAdSprite);
      // The code has to change along with the sprite, or the button would show coins and still ask
      // for a video. The second button keeps 22 too, but it is already disabled.
      SetActionCode(first, 22);
    }
  }

  if (countdown) {
    KillTweensOf(countdown);
    // The wait runs on the countdown image, which is why EndContinueOffer can cancel it by
    // stopping that image's tasks. The fill tween lasts the same kContinueSeconds, so the picture
    // empties as the offer ends.
    countdown->StartTask(WaitContinueTimeout(countdown));
    TweenTo(
        countdown, [countdown] { return countdown->fillAmount; }, [countdown](float f) { countdown->fillAmount = f; },
        0.0f, kContinueSeconds);
  }
}

// The coroutine is a static function taking a reference, so its frame holds no raw pointer to a
// controller that may be destroyed during the wait.
Task MainController::WaitContinueTimeout(Image* /*image*/) { return ContinueTimeoutRoutine(Ref<MainController>(this)); }

Task MainController::ContinueTimeoutRoutine(Ref<MainController> self) {
  co_await WaitSeconds(kContinueSeconds);
  if (self) self->EndContinueOffer();
}

void MainController::EndContinueOffer() {
  // A call that arrives after the offer was left, such as a late timeout, must not force the
  // result screen over another state.
  if (currentUiState != UiState::ContinueOffer) return;
  if (secondaryContinueImage) secondaryContinueImage->StopAllTasks();
  if (continueCountdownImage) continueCountdownImage->StopAllTasks();
  // Music is stopped only when the sound setting is AllOn and the round track is the current mode;
  // otherwise it is left alone.
  if (SoundManager* sound = SoundManager::instance.get();
      sound && sound->soundSetting == SoundSetting::AllOn && sound->musicMode == MusicMode::RoundTrack)
    sound->StopMusic();
  EnterUiState(UiState::Result);
}

}  // namespace vandrel
