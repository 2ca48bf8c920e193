#pragma once

#include <charconv>
#include <optional>
#include <string_view>

namespace vandrel {

// A whole decimal number with an optional sign and nothing else around it, as stored texts hold them
// ("+7" and "-3" too); anything else ("+-7" too), or a number out of range, is none.
[[nodiscard]] inline std::optional<int> ParseDecimal(std::string_view s) {
  if (!s.empty() && s.front() == '+') {
    s.remove_prefix(1);
    // from_chars takes a minus of its own; after a plus there may be none.
    if (!s.empty() && s.front() == '-') return std::nullopt;
  }
  if (s.empty()) return std::nullopt;
  int value = 0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
  return value;
}

}  // namespace vandrel
