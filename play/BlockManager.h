#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "play/BlockKind.h"
#include "play/BlockState.h"

namespace vandrel {

class Object;

// The record of one moving object of a round, a figure or a grendo. The play controller's fixed step
// moves it by the positions and timers kept here; the record itself only reports grendo bites.
class BlockManager : public Component {
 public:
  int id = 0;                   // 0 in play, -1 finished (scored, eaten, killed)
  int kind = BlockKind::Figure;  // BlockKind
  int noRiseAnim = 0;           // template switch: non-zero leaves the rise animator flag alone
  int power = 0;
  int state = BlockState::Queued;  // BlockState
  float phaseTime = 0;
  Ref<Object> markerRoot;
  Vector3 targetPosition{};
  Vector3 startPosition{};
  float slideTimer = 0;

 protected:
  void OnContactBegin(Object& other) override;
};

}  // namespace vandrel
