/*
 * Switches numbered panels by interface state and turns running play time into coins. The update
 * adds frame time to a total held by the world. Each state change hides all panels but the first,
 * pays whole tens of seconds out of that total, then shows what the new state needs.
 * `currentUiState` remembers the state that an overlay or the language list lies over, so it is
 * read during the switch and written last.
 */
#include "play/MainController.h"
#include "play/PeerPlay.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Object.h"
#include "platform/core/Preferences.h"
#include "platform/core/SingleInstance.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/render/MaterialTweens.h"
#include "platform/render/MeshRenderer.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "play/MainControllerText.h"
#include "play/PlayerController.h"
#include "services/GlobalGameHelper.h"
#include "services/GlobalHelper.h"
#include "services/SoundManager.h"

namespace vandrel {

namespace {

// The run's statics live with the world, so every world starts as a fresh run.
struct MainControllerState final : WorldModule {
  explicit MainControllerState(World&) {}
  float playTimeAccumulator = 0;
};

// Looked up on every call, so after a change of world the total comes from the new one.
MainControllerState& State() { return World::Current().GetModule<MainControllerState>(); }

}  // namespace

Ref<MainController> MainController::instance;

float& MainController::playTimeAccumulator() { return State().playTimeAccumulator; }

void MainController::OnWake() {
  ClaimInstance(instance, *this);
}

void MainController::OnStart() {
  GlobalGameHelper::SetupScreenMetrics(false);
  if (resultBarButton) resultBarButtonHome_ = resultBarButton->transform()->localPosition();
  for (const auto& p : panels)
    if (p) p->transform()->SetLocalScale({1, 1, 1});
  EnterUiState(UiState::Menu);
}

void MainController::OnUpdate() {
  if (!instance) instance = this;
  if (gameState != GameState::Running) return;
  // In peer mode time counts only while the match phase is exactly 1; without a player, or below
  // mode 1, every running frame counts.
  const PlayerController* player = PlayerController::instance.get();
  if (player && player->peerMode >= 1) {
    if (PeerMatchPhase() != 1.0f) return;
  }
  playTimeAccumulator() += Time::deltaTime();
}

// An out-of-range number and an empty slot both give null, which makes showing or hiding such a
// panel do nothing.
Object* MainController::Panel(int panel) const {
  if (panel < 0 || panel >= static_cast<int>(panels.size())) return nullptr;
  return panels[static_cast<size_t>(panel)].get();
}

void MainController::ShowPanel(int panel) {
  if (Object* p = Panel(panel)) p->SetActive(true);
}

void MainController::HidePanel(int panel) {
  if (Object* p = Panel(panel)) p->SetActive(false);
}

void MainController::HideAllPanelsExceptFirst() {
  for (int i = 1; i < static_cast<int>(panels.size()); ++i) HidePanel(i);
}

// Only the result and the menu have base panels here; for other states an overlay appears over
// panel 0 alone.
void MainController::ShowStateBasePanels(int state) {
  if (state == UiState::Result) {
    ShowPanel(UiPanel::Hud);
    ShowPanel(UiPanel::Result);
    ShowPanel(UiPanel::RoundCompanion);
  } else if (state == UiState::Menu) {
    ShowPanel(UiPanel::Home);
    HidePanel(UiPanel::Hud);
  }
}

void MainController::EnterUiState(int state) {
  HideAllPanelsExceptFirst();

  // Menu music comes back on every state but the continue offer, if nothing plays.
  if (state != UiState::ContinueOffer) {
    if (SoundManager* sound = SoundManager::instance.get();
        sound && sound->soundSetting == SoundSetting::AllOn && sound->musicMode > 0 && !sound->IsMusicPlaying()) {
      sound->StopMusic();
      sound->PlayMusic(sound->menuMusic, true);
    }
  }

  PlayTimeCoins();

  if (state == UiState::Menu) {
    HidePanel(UiPanel::Hud);
    restartReady = 1;
    ShowStateBasePanels(UiState::Menu);
  } else {
    ShowPanel(UiPanel::Hud);
    switch (state) {
      case UiState::Result:
        EnterResult();
        break;
      case UiState::ContinueOffer:
        EnterContinueOffer();
        break;
      case UiState::Overlay:
        // Restores what lay underneath, since the panels were just hidden. Over the menu this
        // brings back Home and hides the Hud shown a moment ago.
        ShowStateBasePanels(currentUiState);
        ShowPanel(UiPanel::Overlay);
        break;
      case UiState::LanguageList:
        EnterLanguageList();
        break;
      case UiState::PeerLobby:
        EnterPeerLobby();
        break;
      case UiState::RoomJoin:
        ShowPanel(UiPanel::RoomJoin);
        if (PeerPlay* peer = PeerPlay::current()) peer->LoadPlayerName();
        break;
      case UiState::RoomHost:
        ShowPanel(UiPanel::RoomHost);
        break;
      default:
        break;  // panel 0 alone
    }
  }

  // These states don't replace the remembered one: after Menu, Overlay, Overlay, the second
  // overlay still restores the menu.
  if (state != currentUiState && state != UiState::Overlay && state != UiState::LanguageList && state != 7)
    currentUiState = state;
}

int MainController::PayPlayTimeCoins(float& accumulator) {
  // Written as a negated test so that NaN also pays nothing.
  if (!(accumulator >= 10.0f)) return 0;
  // The cap keeps the value within int range before the cast. For example, 37.5 seconds pay 3
  // coins and leave 7.5 for next time.
  const int n = static_cast<int>(std::min(accumulator / 10.0f, 1.0e9f));
  accumulator -= static_cast<float>(n) * 10.0f;
  return n;
}

void MainController::PlayTimeCoins() {
  const int n = PayPlayTimeCoins(playTimeAccumulator());
  // Runs even when `n` is 0, which refreshes the coin label on every state change. In a room match
  // the coins are still added, and only the floating label is left out.
  AddCoins(n);
  if (n <= 0 || InRoomMatch() || !coinGainTemplate) return;
  Object* copy = Object::Instantiate(*coinGainTemplate, Panel(UiPanel::Hud), false);
  if (!copy) return;
  if (Text* label = uitext::FirstTextLabel(copy)) label->text = "+" + std::to_string(n);
  Object::Destroy(copy, 2.5);
}

bool MainController::InRoomMatch() const {
  const PlayerController* player = PlayerController::instance.get();
  if (!player || player->peerMode < 1) return false;
  const PeerPlay* peer = PeerPlay::current();
  return peer && peer->RoomMatch();
}

void MainController::AddCoins(int delta) {
  GlobalHelper::AddCoins(delta);
  if (coinText) coinText->text = "C" + uitext::FormatD(GlobalHelper::GetCoins(), 2);
}

void MainController::HidePopup() {
  if (popupRoot) popupRoot->SetActive(false);
}

Color MainController::ColorAt(const std::vector<Color>& colors, int index, Color fallback) noexcept {
  if (index < 0 || index >= static_cast<int>(colors.size())) return fallback;
  return colors[static_cast<size_t>(index)];
}

void MainController::ApplyColorTheme(int index, float seconds) {
  GlobalGameHelper* helper = GlobalGameHelper::instance.get();
  // Without a palette there is no theme to move to.
  if (!helper || helper->themeColors.empty()) return;
  const int last = static_cast<int>(helper->themeColors.size()) - 1;
  int& themeIndex = GlobalGameHelper::themeIndex();
  // -2 keeps the stored index and a valid palette position replaces it; anything else leaves the
  // choice to `PickRandomOther`. With four colours, 3 is taken as it is and 4 is not.
  if (index != -2) {
    if (index >= 0 && index <= last)
      themeIndex = index;
    else
      themeIndex = GlobalHelper::PickRandomOther(themeIndex, last, 0);
  }
  // The stored index may not fit this palette: with three colours, 5 reads entry 2 and a negative
  // index reads entry 0.
  const Color colour = helper->themeColors[static_cast<size_t>(std::clamp(themeIndex, 0, last))];

  if (PlayerController* player = PlayerController::instance.get(); player && player->backgroundImageObject) {
    if (Image* image = player->backgroundImageObject->GetComponent<Image>()) {
      // Ends earlier tweens on this image first, or an unfinished colour change would keep writing
      // against the new one.
      KillTweensOf(image);
      TweenTo(
          image, [image] { return image->color; }, [image](Color c) { image->color = c; }, colour, 3.0f);
    }
  }
  // Being static, this can run without an instance; the background has then still been given its
  // new colour, and just the themed objects are skipped.
  MainController* self = instance.get();
  if (!self) return;
  for (const auto& obj : self->themedObjects) {
    if (!obj) continue;
    MeshRenderer* renderer = obj->GetComponent<MeshRenderer>();
    if (!renderer) continue;
    const auto& material = renderer->material();
    KillTweensOf(material);
    TweenColor(material, colour, seconds);
  }
}

// A positive stored value wins. Otherwise 0 needs both at least 3 plays and at least 3 coins, so 5
// plays with 2 coins give -1.
int MainController::GetLevelHelpState() const {
  const int used = Preferences::GetInt(kHelpLevelUsedKey, 0);
  if (used > 0) return used;
  if (GlobalHelper::GetPlayTimes() >= 3 && GlobalHelper::GetCoins() >= 3) return 0;
  return -1;
}

}  // namespace vandrel
