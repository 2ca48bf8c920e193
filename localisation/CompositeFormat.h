#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace vandrel {

// Fills the placeholders {0}, {1}, ... of a text with string arguments: "{i}", "{i,width}" (right
// aligned, "-width" left aligned) and "{i:format}" (the format is dropped, the arguments are already
// text); "{{" and "}}" stand for single braces. It never fails: a placeholder whose argument is
// missing, and any brace that starts no placeholder, stay in the text as they are.
[[nodiscard]] std::string FormatComposite(std::string_view format, std::span<const std::string> args);

// "{0:Dn}" of an integer: at least `digits` digits, zero-padded, the minus sign in front ("-0005").
[[nodiscard]] std::string FormatDigits(std::int64_t value, int digits);

}  // namespace vandrel
