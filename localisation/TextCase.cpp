#include "localisation/TextCase.h"

#include <utf8proc.h>

namespace vandrel {

namespace {
template <typename Map>
std::string MapCodePoints(std::string_view text, Map map) {
  std::string out;
  out.reserve(text.size());
  const auto* p = reinterpret_cast<const utf8proc_uint8_t*>(text.data());
  auto left = static_cast<utf8proc_ssize_t>(text.size());
  utf8proc_uint8_t buf[4];
  while (left > 0) {
    utf8proc_int32_t cp = 0;
    utf8proc_ssize_t used = utf8proc_iterate(p, left, &cp);
    if (used <= 0) {
      // Skip one byte of a broken sequence, so the rest of the text still reads.
      cp = 0xFFFD;
      used = 1;
    } else {
      cp = map(cp);
    }
    utf8proc_ssize_t n = utf8proc_encode_char(cp, buf);
    out.append(reinterpret_cast<const char*>(buf), static_cast<std::size_t>(n));
    p += used;
    left -= used;
  }
  return out;
}
}  // namespace

std::string ToUpperInvariant(std::string_view text) {
  // utf8proc gives the sharp s the capital U+1E9E, which Unicode's simple mapping does not.
  return MapCodePoints(text, [](utf8proc_int32_t c) { return c == 0xDF ? c : utf8proc_toupper(c); });
}

std::string ToLowerInvariant(std::string_view text) {
  return MapCodePoints(text, [](utf8proc_int32_t c) { return utf8proc_tolower(c); });
}

}  // namespace vandrel
