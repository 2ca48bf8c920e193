// The play scene's block of the click dispatcher.
#include "localisation/I18N.h"
#include "menus/BtnManager.h"
#include "platform/core/Object.h"
#include "platform/core/Preferences.h"
#include "platform/services/PlatformServices.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "play/MainController.h"
#include "play/PeerPlay.h"
#include "play/PlayerController.h"
#include "services/GlobalGameHelper.h"
#include "services/GlobalHelper.h"
#include "services/GlobalMarketHelper.h"
#include "services/RewardKind.h"

namespace vandrel {

namespace {

constexpr const char* kHintTotalKey = "HintTotal";

// The multiplayer layer's buttons (see PeerPlay); without it they do nothing.
bool RunPeerBlock(BtnManager& button) {
  PeerPlay* peer = PeerPlay::current();
  return peer ? peer->HandleButton(button) : false;
}

void SetImageColor(const Ref<Image>& image, Color c) {
  if (image) image->color = c;
}

}  // namespace

// A panelIndex of 0 or more decides the click alone, and actionCode is then not looked at, so a
// button meant for the switch needs a negative panelIndex. The two controllers may be null, which
// is why the cases test them before use.
bool BtnManager::DispatchMainScene() {
  if (panelIndex >= 0) return PanelButton();

  MainController* main = MainController::instance.get();
  PlayerController* player = PlayerController::instance.get();
  switch (actionCode) {
    case 1:
      // The peer layer hears of the exit first, and its answer is ignored: the menu opens whatever
      // it returns.
      RunPeerBlock(*this);
      if (main) {
        main->gameState = GameState::Over;
        main->EnterUiState(UiState::Menu);
      }
      break;
    case 2:
      // Presses are dropped until restartReady reaches 1. After that a peerMode below 1 starts a
      // solo round here, while a higher one leaves the restart to the peer layer and passes on its
      // result.
      if (!main || main->restartReady < 1) break;
      if (!player || player->peerMode < 1) {
        if (player) player->StartRound();
      } else {
        return RunPeerBlock(*this);
      }
      break;
    case 10:
      if (main) main->EnterUiState(UiState::Overlay);
      break;
    case 11:
      GlobalMarketHelper::ShowLeaderboards();
      break;
    case 12:
      StartTask(RequestShareScreenshot());
      break;
    case 13:
      PlatformServices::Url().OpenUrl(GlobalGameHelper::GetStoreUrl(0));
      break;
    case 15:
      SoundButton();
      break;
    // These codes share one handler because each of them has to stop the running countdown first.
    // Code 22 pays with coins, 21 asks for a video and 20 gives up the offer.
    case 20:
    case 21:
    case 22:
      ContinueButton(actionCode);
      break;
    case 47:
      if (main) {
        main->HidePopup();
        main->EnterUiState(UiState::PeerLobby);
      }
      break;
    case 48:
      if (main) main->HidePopup();
      break;
    case 49:
      if (player) player->SetHelpStep(0);
      if (main) main->gameState = GameState::Over;
      if (player) player->StartRound();
      break;
    case 50:
      if (HintButton()) return true;
      break;
    case 51:
      HintPackForCoins();
      break;
    case 52:
      // No hints are added here; the request only carries RewardKind::Hints to say what the video
      // is watched for.
      if (GlobalHelper::IsRewardedVideoAvailable()) GlobalHelper::ShowRewardedVideo(RewardKind::Hints);
      break;
    case 80:
      if (player) player->HandleReservedButton();
      break;
    default:
      // Both ranges include their ends. Code 700 therefore reaches LanguageButton as position 100,
      // which is checked there against the list of languages.
      if (actionCode >= 98 && actionCode <= 105) return RunPeerBlock(*this);
      if (actionCode >= 600 && actionCode <= 700) return LanguageButton(actionCode);
      break;
  }
  return false;
}

// Indexes 8 and 100 are answered before the null test because they do not use the main controller.
// Index 0 also resets peerMode, so that the next restart takes the solo path; other values go to
// EnterUiState unchanged as the state to enter.
bool BtnManager::PanelButton() {
  MainController* main = MainController::instance.get();
  if (panelIndex == 8) {
    RunPeerBlock(*this);
    return true;
  }
  if (panelIndex == 100) {
    ClosePopup();
    return true;
  }
  if (!main) return true;
  if (panelIndex == 0) {
    RunPeerBlock(*this);  // leaving multiplayer releases its socket
    if (PlayerController* player = PlayerController::instance.get()) player->peerMode = 0;
    main->EnterUiState(UiState::Menu);
  } else {
    main->EnterUiState(panelIndex);
  }
  return true;
}

// The tweens and tasks are stopped before the choice is looked at, so the countdown cannot run out
// while a purchase or video is being handled.
void BtnManager::ContinueButton(int code) {
  MainController* main = MainController::instance.get();
  if (!main) return;
  Image* secondary = main->secondaryContinueImage.get();
  Image* countdown = main->continueCountdownImage.get();
  if (secondary) PauseTweensOf(secondary->transform());
  if (countdown) PauseTweensOf(countdown->transform());
  // Stopping the countdown's task ends the five-second wait of the offer.
  if (secondary) secondary->StopAllTasks();
  if (countdown) countdown->StopAllTasks();

  if (code == 22) {
    PlayerController* player = PlayerController::instance.get();
    // A balance equal to the price is enough. With too few coins, or no player to continue, the
    // offer ends just as if it had been declined.
    if (player && GlobalHelper::GetCoins() >= GlobalGameHelper::GetContinuePrice()) {
      main->AddCoins(-GlobalGameHelper::GetContinuePrice());
      player->ContinueRound();
    } else {
      main->EndContinueOffer();
    }
  } else if (code == 21) {
    GlobalHelper::ShowRewardedVideo(RewardKind::Continue);
  } else {
    main->EndContinueOffer();
  }
}

bool BtnManager::HintButton() {
  // Silence is set first so that the early exits make no sound; only a hint that is really given
  // switches to kClickAfter below.
  soundMode = 0;
  MainController* main = MainController::instance.get();
  PlayerController* player = PlayerController::instance.get();
  if (!main || !player) return true;

  // Pressed again over the open shop: the shop goes and the help card tells what a hint does.
  if (player->hintShopPanel && player->hintShopPanel->activeSelf()) {
    player->HideHintShop();
    ClosePopup();
    player->ShowHelpCard();
    return true;
  }
  // This compares by the order in which GameState lists its values, so inserting or moving a state
  // there changes when hints are allowed.
  if (main->gameState < GameState::Running) return true;

  // Hints cost nothing in world 0 up to level 4. They skip the stock check below and leave the
  // total as it was, whereas level 5 needs at least one hint in stock.
  const bool free = PlayerController::world == 0 && PlayerController::level < 5;
  if (!free && Preferences::GetInt(kHintTotalKey, 0) < 1) {
    if (player->hintShopPanel) player->hintShopPanel->SetActive(true);
    main->ShowPanel(UiPanel::Hud);
    player->AddHints(0);
    // Both buy buttons are coloured as the shop opens, from the balance and the video availability
    // at that moment.
    SetImageColor(player->hintCoinsImage, GlobalHelper::GetCoins() < PlayerController::hintPackPrice
                                              ? main->disabledButtonColor
                                              : MainController::ColorAt(main->buttonColors, 1, Color::white()));
    SetImageColor(player->hintAdImage, GlobalHelper::IsRewardedVideoAvailable()
                                           ? MainController::ColorAt(main->buttonColors, 0, Color::white())
                                           : main->disabledButtonColor);
    return false;  // goes on, silent
  }

  soundMode = kClickAfter;
  PlayerController::hintUsed = 1;
  if (!free) player->AddHints(-1);
  player->SetHelpStep(1);
  // What the hint bought shows: the newest figure glows and the button runs down its time.
  player->StartTask(player->ShowStatusEffect());
  return false;
}

// Coins and hints change together under one test, so a press without enough coins changes neither.
void BtnManager::HintPackForCoins() {
  MainController* main = MainController::instance.get();
  PlayerController* player = PlayerController::instance.get();
  if (!main || !player) return;
  const int price = PlayerController::hintPackPrice;
  if (GlobalHelper::GetCoins() >= price) {
    main->AddCoins(-price);
    player->AddHints(PlayerController::hintPackSize);
  }
  // The balance is read again after the purchase: with 150 coins and a price of 100, the pack is
  // bought and the button greys out because 50 cannot pay for another.
  if (GlobalHelper::GetCoins() < price) SetImageColor(player->hintCoinsImage, main->disabledButtonColor);
}

bool BtnManager::LanguageButton(int code) {
  I18N* i18n = I18N::GetInstance();
  if (!i18n) return true;
  // Code 600 is the first available language and 603 the fourth. A code past the end of the list
  // returns before any language is set or the popup is closed.
  const int position = code - 600;
  if (position < 0 || position >= static_cast<int>(i18n->availableLanguages.size())) return true;
  i18n->SetLanguage(i18n->availableLanguages[static_cast<size_t>(position)]);
  ClosePopup();
  return false;
}

}  // namespace vandrel
