#pragma once

#include <chrono>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/net/Endpoint.h"
#include "platform/net/UdpSocket.h"

namespace vandrel::test {

// A stand-in peer on loopback: sends checked peer messages (or raw bytes) to the game and keeps
// every message the game sends it, read on its own thread.
class PeerTestSocket {
 public:
  explicit PeerTestSocket(std::string salt);
  ~PeerTestSocket();
  PeerTestSocket(const PeerTestSocket&) = delete;
  PeerTestSocket& operator=(const PeerTestSocket&) = delete;

  [[nodiscard]] std::uint16_t port() const noexcept { return socket_.LocalPort(); }
  [[nodiscard]] std::string address() const { return "127.0.0.1," + std::to_string(port()); }
  // A message with its check, as a peer sends it.
  void Send(std::uint16_t toPort, std::string_view message);
  void SendRaw(std::uint16_t toPort, std::string_view bytes);
  // The messages received so far (the check removed and verified; failing ones are kept as "?bad").
  [[nodiscard]] std::vector<std::string> Received();
  // Waits (bounded, a second at most) until at least `count` messages have come.
  bool WaitFor(std::size_t count);
  // Waits (bounded likewise) until a message that begins with `code` has come.
  bool WaitForCode(std::string_view code, std::size_t count = 1);
  // Received messages that begin with `code`.
  [[nodiscard]] std::vector<std::string> WithCode(std::string_view code);

 private:
  std::string salt_;
  net::UdpSocket socket_;
  std::thread reader_;
  std::mutex lock_;
  std::vector<std::string> received_;
};

// A port nothing is bound to at the moment (picked by the system).
[[nodiscard]] std::uint16_t FreeUdpPort();

}  // namespace vandrel::test
