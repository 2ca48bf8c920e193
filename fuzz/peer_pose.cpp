// Pose payloads as a peer sends them: read, and what is read is finite and written back readably.
#include <cmath>

#include "fuzz/FuzzInput.h"
#include "multiplayer/PeerMessage.h"

using vandrel::PeerMessage;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto pose = PeerMessage::ParsePose(vandrel::fuzz::Text(data, size));
  if (!pose) return 0;
  vandrel::fuzz::Check(std::isfinite(pose->x) && std::isfinite(pose->rotY) && std::isfinite(pose->z) &&
                       std::isfinite(pose->time));
  const auto again = PeerMessage::ParsePose(PeerMessage::PosePayload(*pose));
  vandrel::fuzz::Check(again && again->sequence == pose->sequence);
  return 0;
}
