#pragma once

#include <array>
#include <string>
#include <vector>

#include "menus/ZelkPanelMakerX.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/core/Task.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace vandrel {

class Animator;

// The character gallery: a carousel with one character per page, a large animated preview of the
// one shown, and the buy, select or chosen mark for it. It holds the chosen character ("StickId")
// and the owned list ("StickUnlocked") while the scene is open; the buttons act through BtnManager.
class StickSceneController : public Component {
 public:
  int stickId = 0;
  Ref<Object> slotTemplate;
  Ref<Text> coinText;
  Color backgroundColor = Color::black();
  // ",0,3," and so on: each owned index followed by a comma.
  std::string stickUnlocked = ",0,";
  // [0] buy, [1] select, [2] the chosen mark.
  std::vector<Ref<Button>> actionButtons;
  Ref<Object> previewHolder;
  Ref<ZelkPanelMakerX> panelMaker;
  int shownPreviewIndex = -10000;
  Ref<Object> popupRoot;
  // [0] not enough coins, with a child "VideoBtn".
  std::vector<Ref<Object>> popups;

  static inline int lastStickIndex = 47;
  static inline Ref<StickSceneController> instance;

  // Action-button states.
  static constexpr int kBuy = 0;
  static constexpr int kSelect = 1;
  static constexpr int kChosen = 2;
  // The large preview's animations, one picked at random for each character shown.
  static constexpr std::array<const char*, 9> kPreviewStates = {
      "Idle_WipeMouth", "Idle_CheckTime", "Idle_Wave", "Idle_Smoking", "Idle_SexyDance",
      "Idle_CrossedArms", "Falling", "Walking", "Running"};

  [[nodiscard]] int GetCurrentStickIndex() const;
  // Whether the owned list holds this character (the random one, -1, is always owned).
  [[nodiscard]] bool Owns(int index) const;
  // Changes the balance and shows it with at least four digits.
  void AddCoins(int delta);
  void ShowActionButton(int state, bool animate);
  void ShowPopup(int index);
  void HidePopup();
  void FillStickPage(int page, const ZelkPanelMakerX::Layers& layers);
  [[nodiscard]] Task FillStickPageRoutine(int page, ZelkPanelMakerX::Layers layers);
  void OnStickPageChanged(int page, int pageCount);
  // "N" no animation, "Y" a random one of the preview states, else the state of that name.
  [[nodiscard]] static Task LoadStickPreviewRoutine(int index, Ref<Object> parent, std::string animation);
  [[nodiscard]] static std::string PreviewPath(int index);
  // Switches the large preview to a state at once, with what the state needs (a walk's or a run's
  // speed); the stage's pose cycler plays its states this way too.
  static void PlayPreviewState(Animator& animator, const std::string& state);

 protected:
  void OnWake() override;
  void OnStart() override;
  void OnUpdate() override;
};

}  // namespace vandrel
