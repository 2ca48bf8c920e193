#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/Task.h"

namespace vandrel {

class Object;
class Text;
class Image;

// The play scene's state: no round yet, a round running, a round over (or left).
struct GameState {
  enum : int { Idle = 0, Running = 1, Over = -1 };
};

// The play scene's interface states (argument of MainController::EnterUiState).
struct UiState {
  enum : int {
    Menu = 0,
    Result = 1,
    ContinueOffer = 2,
    Overlay = 5,
    LanguageList = 6,
    PeerLobby = 8,
    RoomJoin = 9,
    RoomHost = 10,
  };
};

// Panel numbers of MainController::panels.
struct UiPanel {
  enum : int {
    Hud = 0,
    Home = 1,
    RoundCompanion = 2,
    ContinueOffer = 3,
    Result = 4,
    Overlay = 5,
    LanguageList = 6,
    Help = 7,
    PeerLobby = 8,
    RoomJoin = 9,
    RoomHost = 10,
    PeerRound = 11,
  };
};


// The play scene's interface: numbered panels switched by interface state, the result screen, the
// continue offer with its countdown, the language list, the popup pages, the coin label with the
// coins paid for play time, and the colour theme. One per "MainScene".
//
// Scene values (set by the scene builder):
//   panels                 panels 0 to 11, all present (index = panel number)
//   coinText               label showing "C{0:D2}" of the balance (panel 2)
//   coinGainTemplate       template with a text label, shows "+{0}" in panel 0 for 2.5 s
//   themedObjects          objects with a MeshRenderer whose material follows the theme colour
//   popupRoot, popupPages  the popup and its pages (page 0: multiplayer rules with child "Text")
//   languageButtonTemplate name contains "LangBtn"; RectTransform, Button, Image, BtnManager, a Text
//   endlessResultGroup     holds resultHighScoreText, resultSessionBestText, resultRecordText
//   levelResultGroup       holds levelResultText
//   resultFadeLabel, levelWonColor, levelLostColor
//   resultBarButton        a button under a bar with a RectTransform (the bar slides in)
//   continueCountdownImage radial filled image; its parent is continue button 1 (child "Image", BtnManager)
//   secondaryContinueImage an image whose parent is continue button 2 (child "Image", BtnManager)
//   buttonColors           at least 2: [0] hints-for-video option, [1] hints-for-coins and coin continue
//   disabledButtonColor
class MainController : public Component {
 public:
  static Ref<MainController> instance;

  int gameState = GameState::Idle;
  int restartReady = 1;
  int currentUiState = 0;
  std::vector<Ref<Object>> panels;

  Ref<Text> coinText;
  Ref<Object> coinGainTemplate;
  std::vector<Ref<Object>> themedObjects;
  Ref<Object> popupRoot;
  std::vector<Ref<Object>> popupPages;
  Ref<Object> languageButtonTemplate;

  Ref<Object> endlessResultGroup;
  Ref<Object> levelResultGroup;
  Ref<Text> resultHighScoreText;
  Ref<Text> resultSessionBestText;
  Ref<Text> resultRecordText;
  Ref<Text> levelResultText;
  Ref<Text> resultFadeLabel;
  Color levelWonColor = Color::green();
  Color levelLostColor = Color::red();
  Ref<Object> resultBarButton;

  Ref<Image> continueCountdownImage;
  Ref<Image> secondaryContinueImage;
  std::vector<Color> buttonColors;
  Color disabledButtonColor = Color::gray();

  // Seconds of running play not paid out as coins yet; kept across scene loads for the run.
  [[nodiscard]] static float& playTimeAccumulator();

  void EnterUiState(int state);
  void ShowPanel(int panel);
  void HidePanel(int panel);
  // Panels 1 to the last; panel 0 keeps its state.
  void HideAllPanelsExceptFirst();
  void ShowStateBasePanels(int state);
  void EndContinueOffer();
  // The five-second countdown of the continue offer; the offer starts it on the countdown image.
  [[nodiscard]] Task WaitContinueTimeout(Image* image);
  void AddCoins(int delta);
  void ShowPopupPage(int page, const std::string& title = {}, const std::string& text = {},
                     const std::string& button = {});
  void HidePopup();
  static void ApplyColorTheme(int index, float seconds);
  void MarkRestartReady() { restartReady = 1; }
  [[nodiscard]] int GetLevelHelpState() const;

  // Coins for play time: pays whole tens of seconds and keeps the rest; returns the coins paid.
  static int PayPlayTimeCoins(float& accumulator);
  // Anchored position of language button i of n: two columns 380 apart, rows 170 apart.
  [[nodiscard]] static Vector2 LanguageButtonPosition(int index, int count);
  // A colour of an entry of `colors`, or `fallback` when the list is too short.
  [[nodiscard]] static Color ColorAt(const std::vector<Color>& colors, int index, Color fallback) noexcept;

  // Grey of the current language's button in the language list.
  static constexpr Color kCurrentLanguageColor{0.3647059f, 0.3647059f, 0.3647059f, 1.0f};
  static constexpr const char* kWatchAdSprite = "Omvu/Images/Btn/Btn_WatchAd0";
  static constexpr const char* kCoinContinueSprite = "Omvu/Images/Btn/Btn_CoinContinue";
  static constexpr const char* kRulesReadKey = "HelpP2PRuleReaded";
  static constexpr const char* kHelpLevelUsedKey = "HelpLevelUsed";
  static constexpr float kContinueSeconds = 5.0f;

 protected:
  void OnWake() override;
  void OnStart() override;
  void OnUpdate() override;

 private:
  void EnterResult();
  void EnterContinueOffer();
  void EnterLanguageList();
  void EnterPeerLobby();
  void PlayTimeCoins();
  void SlideResultBar();
  [[nodiscard]] bool InRoomMatch() const;
  [[nodiscard]] Object* Panel(int panel) const;
  static Task ContinueTimeoutRoutine(Ref<MainController> self);

  Vector3 resultBarButtonHome_{};
};

}  // namespace vandrel
