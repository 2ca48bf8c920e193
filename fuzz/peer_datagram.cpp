// A peer datagram and an address text from any bytes: what passes the check is exactly the bytes
// after a check that matches them; a parsed address prints back to itself.
#include <string>

#include "fuzz/FuzzInput.h"
#include "multiplayer/ZelkP2PNet.h"

using namespace vandrel;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes = fuzz::Text(data, size);
  constexpr std::string_view salt = "fuzzsalt123";
  if (const auto message = ZelkP2PNet::CheckPeerDatagram(bytes, salt)) {
    fuzz::Check(bytes.size() >= ZelkP2PNet::kMinPeerDatagram);
    fuzz::Check(*message == bytes.substr(6));
    fuzz::Check(ZelkP2PNet::ComputePeerChecksum(*message, salt) == bytes.substr(0, 6));
  }
  // The same bytes as a message: sent with its own check it passes, unless it is not text.
  const std::string sent = ZelkP2PNet::ComputePeerChecksum(bytes, salt) + std::string(bytes);
  const auto back = ZelkP2PNet::CheckPeerDatagram(sent, salt);
  if (back) fuzz::Check(*back == bytes);
  if (const auto endpoint = ZelkP2PNet::ParseAddressText(bytes)) {
    fuzz::Check(endpoint->port >= 1);
    fuzz::Check(ZelkP2PNet::ParseAddressText(ZelkP2PNet::AddressText(*endpoint)) == endpoint);
  }
  return 0;
}
