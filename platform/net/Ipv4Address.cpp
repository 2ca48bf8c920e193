/*
 * Converts IPv4 addresses to dotted text and back, both ways through a host-order value whose top
 * byte is the first part.
 */
#include "platform/net/Ipv4Address.h"

#include <charconv>

namespace vandrel::net {

std::string Ipv4Address::ToString() const {
  std::string text;
  text.reserve(15);
  char digits[4];
  const auto octets = Octets();
  for (std::size_t i = 0; i < octets.size(); ++i) {
    if (i > 0) {
      text.push_back('.');
    }
    // to_chars adds no terminator, so result.ptr marks where the one to three digits end.
    const auto result = std::to_chars(digits, digits + sizeof digits, unsigned{octets[i]});
    text.append(digits, result.ptr);
  }
  return text;
}

std::optional<Ipv4Address> ParseIpv4(std::string_view text) noexcept {
  std::uint32_t value = 0;
  std::size_t pos = 0;
  for (int part = 0; part < 4; ++part) {
    if (part > 0) {
      if (pos >= text.size() || text[pos] != '.') {
        return std::nullopt;
      }
      ++pos;
    }
    // Digits only: from_chars alone would not stop a part of 4+ digits like "0001".
    std::size_t end = pos;
    while (end < text.size() && text[end] >= '0' && text[end] <= '9') {
      ++end;
    }
    if (end == pos || end - pos > 3) {
      return std::nullopt;
    }
    unsigned octet = 0;
    // At most three digits reach this call, so it cannot overflow and its result needs no check.
    std::from_chars(text.data() + pos, text.data() + end, octet);
    if (octet > 255) {
      return std::nullopt;
    }
    value = (value << 8) | octet;
    pos = end;
  }
  if (pos != text.size()) {
    return std::nullopt;
  }
  return Ipv4Address::FromValue(value);
}

}  // namespace vandrel::net
