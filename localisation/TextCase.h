#pragma once

#include <string>
#include <string_view>

namespace vandrel {

// Upper and lower case the same on every device: each code point is mapped on its own by the Unicode
// simple case mapping (Greek, Cyrillic and accented Latin included; no locale rules such as the
// Turkish dotted i or the Greek final sigma). Invalid UTF-8 comes out as U+FFFD.
[[nodiscard]] std::string ToUpperInvariant(std::string_view text);
[[nodiscard]] std::string ToLowerInvariant(std::string_view text);

}  // namespace vandrel
