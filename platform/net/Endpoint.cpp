/*
 * Converts endpoints to text and port text to checked numbers, without exceptions on bad port
 * input.
 */
#include "platform/net/Endpoint.h"

#include <charconv>

namespace vandrel::net {

std::string Endpoint::ToString() const {
  // The longest port, 65535, needs five characters, so the conversion always fits.
  char digits[8];
  const auto result = std::to_chars(digits, digits + sizeof digits, unsigned{port});
  std::string text = address.ToString();
  text.push_back(':');
  text.append(digits, result.ptr);
  return text;
}

std::optional<std::uint16_t> ParsePort(std::string_view text) noexcept {
  if (text.empty() || text.size() > 5) {
    return std::nullopt;
  }
  for (const char c : text) {
    if (c < '0' || c > '9') {
      return std::nullopt;
    }
  }
  unsigned value = 0;
  // At most five digits, 99999, cannot overflow, so the result needs no check; 70000 is refused by
  // the range test below.
  std::from_chars(text.data(), text.data() + text.size(), value);
  if (!IsValidPort(value)) {
    return std::nullopt;
  }
  return static_cast<std::uint16_t>(value);
}

}  // namespace vandrel::net
