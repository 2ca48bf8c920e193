#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/ui/Text.h"

namespace vandrel {

// The store scene's controller: places the camera, shows the balance, and away from the Apple players
// moves one button into the place of the button only those players show.
class StoreSceneCtroller : public Component {
 public:
  Ref<Object> appleOnlyButton;
  Ref<Object> movedButton;
  Ref<Text> coinText;

  static inline Ref<StoreSceneCtroller> instance;

  // Changes the balance and shows it with at least four digits on the scene's label, when there is one.
  static void AddCoins(int delta);

 protected:
  void OnWake() override;
  void OnStart() override;
  void OnUpdate() override;
};

}  // namespace vandrel
