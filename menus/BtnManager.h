#pragma once

#include <functional>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Task.h"

namespace vandrel {

class Button;

// The one button behaviour of every scene. Five integers set in the scene (or by the code that makes
// the button) decide what a click does: a scene change, removing an object, or one action of the
// scene that holds the button.
//
// Scene values: panelIndex ("MainScene" panel buttons, -1 otherwise), actionCode, actionParam,
// soundMode (1 click first, 2 click after, -1 back sound after, 0 none), sceneTarget (1 "MainScene",
// 2 "StickScene", 3 "LevelScene", 4 "StoreScene", 5 "IntroScene", -100 remove the parent, -99 remove
// the button). The object also needs a Button; the sound button (code 15) a child "Image".
class BtnManager : public Component {
 public:
  int panelIndex = -1;
  int actionCode = 0;
  int actionParam = 0;
  int soundMode = 1;
  int sceneTarget = 0;
  Ref<Button> button;


  // Scene targets 1 to 5; none for any other value.
  [[nodiscard]] static const char* SceneForTarget(int target) noexcept;
  // The scene a target loads: its own once the build has it, else the play scene.
  [[nodiscard]] static std::string SceneToLoad(int target);

  void OnButtonClicked() { DispatchClick(); }
  void DispatchClick();
  // The child "Image" shows the sprite of the current sound setting.
  void RefreshSoundIcon();
  // Hides the play scene's popups by restoring the panels of the remembered interface state.
  static void ClosePopup();
  // The share task; the dispatcher starts it on this button.
  [[nodiscard]] Task RequestShareScreenshot();

  // Sound modes.
  static constexpr int kClickBefore = 1;
  static constexpr int kClickAfter = 2;
  static constexpr int kBackAfter = -1;
  static constexpr const char* kSpritePrefix = "Omvu/Images/Btn/Btn_";

 protected:
  void OnWake() override;
  void OnStart() override;

 private:
  // The scene blocks, tried by the name of the button's scene in the order MainScene, IntroScene,
  // StickScene, StoreScene, LevelScene. Each returns true when the dispatch stops here.
  bool DispatchMainScene();
  bool DispatchIntroScene();
  bool DispatchStickScene();
  bool DispatchStoreScene();
  bool DispatchLevelScene();
  // Code 10 of the character and level scenes: a rewarded video that pays coins.
  void VideoForCoins();
  bool UnlockWorld();
  bool PlayLevel();
  bool PanelButton();
  void SoundButton();
  void ContinueButton(int code);
  bool HintButton();
  void HintPackForCoins();
  bool LanguageButton(int code);
  static void PlayClick();
  static void PlayBack();
  static Task ShareScreenshotRoutine();
  // A store button's done mark: its tweens killed, its image faded in showing "Btn_Done".
  void MarkDone();

 public:
  // A character's price from the buy button's parameter: 100 below 6.
  [[nodiscard]] static int StickPrice(int param) noexcept;
  // The about page's credit links 0 and 1 (a build setting); empty for any other number.
  [[nodiscard]] static std::string CreditUrl(int which);
};

}  // namespace vandrel
