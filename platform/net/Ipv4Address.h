#pragma once

#include <array>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace vandrel::net {

// An IPv4 address as a plain value, kept in host byte order.
class Ipv4Address {
 public:
  constexpr Ipv4Address() noexcept = default;
  constexpr Ipv4Address(std::uint8_t a, std::uint8_t b, std::uint8_t c, std::uint8_t d) noexcept
      : value((std::uint32_t{a} << 24) | (std::uint32_t{b} << 16) | (std::uint32_t{c} << 8) | std::uint32_t{d}) {}

  [[nodiscard]] static constexpr Ipv4Address FromValue(std::uint32_t hostOrder) noexcept {
    Ipv4Address address;
    address.value = hostOrder;
    return address;
  }
  [[nodiscard]] static constexpr Ipv4Address Any() noexcept { return {}; }
  [[nodiscard]] static constexpr Ipv4Address Loopback() noexcept { return {127, 0, 0, 1}; }

  [[nodiscard]] constexpr std::uint32_t Value() const noexcept { return value; }
  [[nodiscard]] constexpr std::array<std::uint8_t, 4> Octets() const noexcept {
    return {static_cast<std::uint8_t>(value >> 24), static_cast<std::uint8_t>(value >> 16),
            static_cast<std::uint8_t>(value >> 8), static_cast<std::uint8_t>(value)};
  }
  [[nodiscard]] constexpr bool IsAny() const noexcept { return value == 0; }
  [[nodiscard]] constexpr bool IsLoopback() const noexcept { return (value >> 24) == 127; }

  // Dotted quad, "a.b.c.d".
  [[nodiscard]] std::string ToString() const;

  friend constexpr bool operator==(Ipv4Address, Ipv4Address) noexcept = default;
  friend constexpr auto operator<=>(Ipv4Address, Ipv4Address) noexcept = default;

 private:
  std::uint32_t value = 0;
};

// Strict dotted quad: four decimal parts of 1 to 3 digits each, 0..255, nothing else around them.
// Leading zeros are read as decimal ("010" is ten), never as octal.
[[nodiscard]] std::optional<Ipv4Address> ParseIpv4(std::string_view text) noexcept;

}  // namespace vandrel::net

template <>
struct std::hash<vandrel::net::Ipv4Address> {
  std::size_t operator()(vandrel::net::Ipv4Address address) const noexcept {
    return std::hash<std::uint32_t>{}(address.Value());
  }
};
