/*
 * Walks UTF-8 with utf8proc, where every other text function here steps through `Next` and so
 * agrees on where a character starts. Positions are byte offsets, while counts are code points.
 */
#include "platform/ui/UiUtf8.h"

#include <utf8proc.h>

namespace vandrel {

char32_t UiUtf8::Next(std::string_view text, std::size_t& pos) noexcept {
  // Returns 0 at the end without moving `pos`. A NUL byte inside the text also decodes to 0, so
  // loops must test `pos` and not the result.
  if (pos >= text.size()) return 0;
  utf8proc_int32_t cp = 0;
  auto rest = static_cast<utf8proc_ssize_t>(text.size() - pos);
  utf8proc_ssize_t n = utf8proc_iterate(reinterpret_cast<const utf8proc_uint8_t*>(text.data() + pos), rest, &cp);
  if (n <= 0 || cp < 0) {
    // Moving on by one byte guarantees that every loop ends; "a", a stray 0xFF and "b" count as
    // three.
    ++pos;
    return U'\uFFFD';
  }
  pos += static_cast<std::size_t>(n);
  return static_cast<char32_t>(cp);
}

std::size_t UiUtf8::CodePointCount(std::string_view text) noexcept {
  std::size_t pos = 0, count = 0;
  while (pos < text.size()) {
    (void)Next(text, pos);
    ++count;
  }
  return count;
}

// Cuts one code point, not one visible character: "e" followed by a combining accent loses just
// the accent.
std::string UiUtf8::WithoutLast(std::string_view text) {
  std::size_t pos = 0, last = 0;
  while (pos < text.size()) {
    last = pos;
    (void)Next(text, pos);
  }
  return std::string(text.substr(0, last));
}

std::string UiUtf8::Prefix(std::string_view text, std::size_t count) {
  std::size_t pos = 0;
  for (std::size_t i = 0; i < count && pos < text.size(); ++i) (void)Next(text, pos);
  return std::string(text.substr(0, pos));
}

// The half-width forms from U+FF61 are left out, so U+FF21 is wide and U+FF71 is not.
bool UiUtf8::IsWide(char32_t cp) noexcept {
  return (cp >= 0x1100 && cp <= 0x115F) ||   // Hangul Jamo
         (cp >= 0x2E80 && cp <= 0x303E) ||   // CJK radicals, punctuation
         (cp >= 0x3041 && cp <= 0x33FF) ||   // kana, CJK symbols
         (cp >= 0x3400 && cp <= 0x4DBF) ||   // CJK extension A
         (cp >= 0x4E00 && cp <= 0x9FFF) ||   // CJK unified ideographs
         (cp >= 0xA960 && cp <= 0xA97F) ||   // Hangul Jamo extended A
         (cp >= 0xAC00 && cp <= 0xD7A3) ||   // Hangul syllables
         (cp >= 0xF900 && cp <= 0xFAFF) ||   // CJK compatibility ideographs
         (cp >= 0xFE30 && cp <= 0xFE4F) ||   // CJK compatibility forms
         (cp >= 0xFF00 && cp <= 0xFF60) ||   // full-width forms
         (cp >= 0xFFE0 && cp <= 0xFFE6) ||
         (cp >= 0x20000 && cp <= 0x3FFFD);   // supplementary ideographs
}

}  // namespace vandrel
