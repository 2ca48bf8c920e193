#pragma once

#include <cstdint>
#include <string>

#include "platform/core/Ref.h"

namespace vandrel {

class Object;

// Values of P2PPeer::status. -9 or more counts as present; above 0 as still in the round.
struct P2PPeerStatus {
  static constexpr int Left = -10;
  static constexpr int Out = -1;
  static constexpr int Joined = 0;
  static constexpr int Playing = 1;
  static constexpr int Won = 2;

  [[nodiscard]] static constexpr bool IsPresent(int status) noexcept { return status >= -9; }
};

// One player of the peer table, the local one included.
class P2PPeer {
 public:
  int index = 0;              // position when added or last re-listed; shown in the guest name
  std::string address;        // "a.b.c.d,port" as it was added; key of the name cache
  int signedIn = 0;           // 1: name is a game-services account name
  std::string name = "#";     // "#" until the peer announces itself
  std::int64_t lastHeard = 0; // ZelkP2PNet::nowSeconds when added or last heard from
  int status = P2PPeerStatus::Joined;
  Ref<Object> avatar;         // the peer's figure in the play field
  int score = 0;
  int lastPoseSeq = 0;
  float lastPoseTime = 0.0f;  // -1 after a round reset

  // "#Guest 03" for an unnamed peer, the bare name of a signed-in one, "#name" for a typed one.
  [[nodiscard]] std::string GetDisplayName() const;
};

}  // namespace vandrel
