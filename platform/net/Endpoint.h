#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/net/Ipv4Address.h"

namespace vandrel::net {

// An IPv4 address and a UDP port. Port 0 stands for "none yet" (an unbound or unknown sender).
struct Endpoint {
  Ipv4Address address;
  std::uint16_t port = 0;

  // "a.b.c.d:port", for logs.
  [[nodiscard]] std::string ToString() const;

  friend constexpr bool operator==(const Endpoint&, const Endpoint&) noexcept = default;
};

// A port a datagram can be sent to or bound by number: 1..65535.
[[nodiscard]] constexpr bool IsValidPort(long long port) noexcept { return port >= 1 && port <= 65535; }

// Strict decimal port: 1 to 5 digits, 1..65535, no sign, no spaces.
[[nodiscard]] std::optional<std::uint16_t> ParsePort(std::string_view text) noexcept;

}  // namespace vandrel::net

template <>
struct std::hash<vandrel::net::Endpoint> {
  std::size_t operator()(const vandrel::net::Endpoint& endpoint) const noexcept {
    return std::hash<std::uint64_t>{}((std::uint64_t{endpoint.address.Value()} << 16) | endpoint.port);
  }
};
