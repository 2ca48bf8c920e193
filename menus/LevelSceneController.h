#pragma once

#include <vector>

#include "menus/ZelkPanelMaker.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace vandrel {

// "LevelScene": the world list (list 0) and the level grid of the chosen world (list 1), one on
// screen at a time, with the coin balance, the world-level title and the not-enough-coins popup.
// The fillers give every item its button codes; the click dispatcher does the rest and calls back.
//
// Scene values: headerImage, coinText, titleText, currentLevelColor, worldItemTemplate (children
// "Text", "Unlock", "Unlocked", "Locked", the marks hidden by scale), palette (6 or more),
// levelItemTemplate (children "Text", "Locked"), panelMakers (two), panelBackgrounds (two),
// popupRoot, popups ([0] not enough coins, with a "VideoBtn" whose child "Image" shows its state).
class LevelSceneController : public Component {
 public:
  Ref<Image> headerImage;
  Ref<Text> coinText;
  Ref<Text> titleText;
  Color currentLevelColor = Color::white();
  Ref<Object> worldItemTemplate;
  std::vector<Color> palette;
  Ref<Object> levelItemTemplate;
  std::vector<Ref<ZelkPanelMaker>> panelMakers;
  std::vector<Ref<Object>> panelBackgrounds;
  Ref<Object> popupRoot;
  std::vector<Ref<Object>> popups;

  int currentMode = 0;
  int helpLevelUsed = 0;
  int busyCount = 0;

  static inline Ref<LevelSceneController> instance;
  // Shared with the click dispatcher: the chosen world, the highest unlocked one, and the chosen
  // world's record as the grid shows it.
  static inline int world = 0;
  static inline int worldMax = 0;
  static inline int level = 1;
  static inline int maxLevel = 1;
  static inline int attemptsAtMax = 0;

  static constexpr int kWorldList = 0;
  static constexpr int kLevelGrid = 1;

  void RefreshPanel(int mode);
  // Shows that list in place of the other; ignored while a switch is under way.
  void SwitchToPanel(int mode);
  void FillWorldPage(int page, const ZelkPanelMaker::Layers& layers);
  void FillLevelPage(int page, const ZelkPanelMaker::Layers& layers);
  void ShowPopup(int index);
  void HidePopup();
  // Changes the balance and shows it with at least four digits.
  void AddCoins(int delta);
  [[nodiscard]] static int GetWorldUnlockPrice(int world) noexcept;
  void OnPanelTweenComplete();

  [[nodiscard]] ZelkPanelMaker* List(int mode) const;

 protected:
  void OnWake() override;
  void OnStart() override;

 private:
  [[nodiscard]] Color PaletteColor(long long index) const;
};

}  // namespace vandrel
