#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/ui/Text.h"

namespace vandrel {

// The level scene's controller, in the form the rewarded-video reward needs: the coin label and the popup.
class LevelSceneController : public Component {
 public:
  Ref<Text> coinText;
  Ref<Object> popupRoot;

  static inline Ref<LevelSceneController> instance;

  void HidePopup();
  // Changes the balance and shows it with at least four digits.
  void AddCoins(int delta);

 protected:
  void OnWake() override;
};

}  // namespace vandrel
