#pragma once

#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace vandrel::text {

// "{0:Dn}": at least `digits` digits, zero-padded, the minus sign in front ("-05").
[[nodiscard]] inline std::string FormatD(int value, int digits) {
  const long long v = value;
  std::string body = std::to_string(v < 0 ? -v : v);
  if (static_cast<int>(body.size()) < digits) body.insert(0, static_cast<size_t>(digits) - body.size(), '0');
  return v < 0 ? "-" + body : body;
}

// Keeps empty pieces: ",0," gives "", "0", "".
[[nodiscard]] inline std::vector<std::string> Split(std::string_view s, char sep) {
  std::vector<std::string> out;
  size_t from = 0;
  for (;;) {
    size_t at = s.find(sep, from);
    if (at == std::string_view::npos) {
      out.emplace_back(s.substr(from));
      return out;
    }
    out.emplace_back(s.substr(from, at - from));
    from = at + 1;
  }
}

}  // namespace vandrel::text
