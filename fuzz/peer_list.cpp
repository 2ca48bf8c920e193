// Peer lists: taken whole or not at all; every entry an address with a port, one own mark at most.
#include "fuzz/FuzzInput.h"
#include "multiplayer/PeerMessage.h"
#include "multiplayer/ZelkP2PNet.h"

using vandrel::PeerMessage;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto list = PeerMessage::ParsePeerList(vandrel::fuzz::Text(data, size), vandrel::ZelkP2PNet::kMaxPeers);
  if (!list) return 0;
  vandrel::fuzz::Check(!list->empty() && list->size() <= vandrel::ZelkP2PNet::kMaxPeers);
  int marks = 0;
  for (const PeerMessage::PeerListEntry& e : *list) {
    marks += e.self ? 1 : 0;
    const auto endpoint = vandrel::ZelkP2PNet::ParseAddressText(e.address);
    vandrel::fuzz::Check(endpoint && *endpoint == e.endpoint && e.endpoint.port != 0);
  }
  vandrel::fuzz::Check(marks <= 1);
  return 0;
}
