// Clock-sync replies: read only when both values are finite, the seconds left within 0..3.
#include <cmath>

#include "fuzz/FuzzInput.h"
#include "multiplayer/PeerMessage.h"

using vandrel::PeerMessage;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto sync = PeerMessage::ParseTimeSyncReply(vandrel::fuzz::Text(data, size));
  if (!sync) return 0;
  vandrel::fuzz::Check(std::isfinite(sync->askedAt) && sync->secondsLeft >= 0 && sync->secondsLeft <= 3);
  return 0;
}
