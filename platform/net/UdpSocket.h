#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

#include "platform/net/Endpoint.h"

namespace vandrel::net {

enum class SocketError {
  None,
  Closed,             // never opened, shut down or closed: a receive loop ends here
  Interrupted,        // a signal broke the call; try again
  ConnectionRefused,  // an earlier send hit a closed port; the socket still works
  ConnectionReset,    // likewise
  AddressInUse,       // the port is taken
  InvalidPort,        // bind outside 0..65535, or send to port 0
  Other,
};

// The failures after which a receive loop carries on.
[[nodiscard]] constexpr bool IsTransient(SocketError error) noexcept {
  return error == SocketError::Interrupted || error == SocketError::ConnectionRefused ||
         error == SocketError::ConnectionReset;
}

[[nodiscard]] std::string_view SocketErrorName(SocketError error) noexcept;

struct BindResult {
  SocketError error = SocketError::None;
  std::uint16_t port = 0;  // the bound port, also when an ephemeral one was asked for
  int systemCode = 0;      // errno, for logs

  [[nodiscard]] bool Ok() const noexcept { return error == SocketError::None; }
};

struct SendResult {
  SocketError error = SocketError::None;
  std::size_t sent = 0;
  int systemCode = 0;

  [[nodiscard]] bool Ok() const noexcept { return error == SocketError::None; }
};

struct ReceiveResult {
  SocketError error = SocketError::None;
  std::size_t size = 0;    // bytes placed in the buffer
  bool truncated = false;  // the datagram was longer than the buffer; the rest is lost
  Endpoint sender;
  int systemCode = 0;

  [[nodiscard]] bool Ok() const noexcept { return error == SocketError::None; }
};

// An IPv4 UDP socket bound to any address. One thread may sit in Receive while another sends;
// Shutdown or Close from any thread makes a blocked Receive return Closed at once.
class UdpSocket {
 public:
  UdpSocket() noexcept;
  ~UdpSocket();
  UdpSocket(UdpSocket&& other) noexcept;
  UdpSocket& operator=(UdpSocket&& other) noexcept;
  UdpSocket(const UdpSocket&) = delete;
  UdpSocket& operator=(const UdpSocket&) = delete;

  // Opens the socket and binds it to (any address, port); port 0 picks a free one.
  // On failure nothing stays open.
  [[nodiscard]] BindResult Bind(int port);

  // Bound, and neither shut down nor closed.
  [[nodiscard]] bool IsOpen() const noexcept;
  [[nodiscard]] std::uint16_t LocalPort() const noexcept;

  [[nodiscard]] SendResult SendTo(const Endpoint& to, std::string_view bytes) noexcept;

  // Blocks until a datagram arrives, the socket is shut down, or the call fails.
  [[nodiscard]] ReceiveResult Receive(std::span<char> buffer) noexcept;

  // Wakes a blocked Receive and refuses every later call; the descriptor stays until Close.
  void Shutdown() noexcept;
  // Shuts down, waits for calls still inside the socket to leave, then releases it.
  void Close() noexcept;

 private:
  struct State;
  std::unique_ptr<State> state;
};

}  // namespace vandrel::net
