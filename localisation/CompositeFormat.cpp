/*
 * Fills numbered placeholders in texts and prints zero-padded integers. FormatComposite scans the
 * text once from left to right and hands each lone '{' to ReadPlaceholder, which only validates
 * and measures; the caller does the substitution. Inserted arguments are not scanned again, so
 * braces inside them stay as they are.
 */
#include "localisation/CompositeFormat.h"

#include <charconv>
#include <cstdint>
#include <optional>
#include <string>

namespace vandrel {

namespace {
struct Placeholder {
  std::size_t index = 0;
  long width = 0;  // negative: left aligned
  std::size_t length = 0;  // characters from '{' to '}' inclusive
};

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Reads "{index[,width][:format]}" at the start of `s`; spaces are allowed after the index and
// around the width.
std::optional<Placeholder> ReadPlaceholder(std::string_view s) {
  // Starts past the '{', which the caller has already matched.
  std::size_t i = 1;
  auto skipSpaces = [&] {
    while (i < s.size() && s[i] == ' ') ++i;
  };
  std::size_t start = i;
  while (i < s.size() && IsDigit(s[i])) ++i;
  if (i == start) return std::nullopt;
  Placeholder ph;
  auto [end, ec] = std::from_chars(s.data() + start, s.data() + i, ph.index);
  // An index too large for size_t fails here, and its brace is then treated as plain text.
  if (ec != std::errc{} || end != s.data() + i) return std::nullopt;
  skipSpaces();
  if (i < s.size() && s[i] == ',') {
    ++i;
    skipSpaces();
    std::size_t ws = i;
    if (i < s.size() && s[i] == '-') ++i;
    std::size_t digits = i;
    while (i < s.size() && IsDigit(s[i])) ++i;
    if (i == digits) return std::nullopt;
    auto [wend, wec] = std::from_chars(s.data() + ws, s.data() + i, ph.width);
    // An absurd width is as good as no placeholder at all.
    if (wec != std::errc{} || wend != s.data() + i || ph.width > 100000 || ph.width < -100000) return std::nullopt;
    skipSpaces();
  }
  if (i < s.size() && s[i] == ':') {
    ++i;
    while (i < s.size() && s[i] != '}' && s[i] != '{') ++i;
  }
  if (i >= s.size() || s[i] != '}') return std::nullopt;
  ph.length = i + 1;
  return ph;
}

// Counts every byte that is not a UTF-8 continuation byte (10xxxxxx), so a two-byte letter pads as
// one character.
std::size_t CodePoints(std::string_view s) {
  std::size_t n = 0;
  for (char c : s)
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
  return n;
}
}  // namespace

std::string FormatComposite(std::string_view format, std::span<const std::string> args) {
  std::string out;
  out.reserve(format.size());
  std::size_t i = 0;
  while (i < format.size()) {
    char c = format[i];
    if ((c == '{' || c == '}') && i + 1 < format.size() && format[i + 1] == c) {
      out += c;
      i += 2;
      continue;
    }
    if (c == '{') {
      auto ph = ReadPlaceholder(format.substr(i));
      if (ph && ph->index < args.size()) {
        const std::string& arg = args[ph->index];
        std::size_t width = static_cast<std::size_t>(ph->width < 0 ? -ph->width : ph->width);
        std::size_t len = CodePoints(arg);
        // For "{0,5}" and "ab" the pad is 5 - 2 = 3 spaces in front; an argument longer than the
        // width is not cut.
        std::size_t pad = width > len ? width - len : 0;
        if (ph->width > 0) out.append(pad, ' ');
        out += arg;
        if (ph->width < 0) out.append(pad, ' ');
        i += ph->length;
        continue;
      }
      // Well formed but without an argument: "{7}" is copied whole.
      if (ph) {
        out.append(format.substr(i, ph->length));
        i += ph->length;
        continue;
      }
    }
    // A brace that starts no placeholder is copied alone and scanning resumes right after it, so
    // "{x{0}" still fills its {0}.
    out += c;
    ++i;
  }
  return out;
}

std::string FormatDigits(std::int64_t value, int digits) {
  // Through unsigned, so the lowest value has a magnitude too.
  const std::uint64_t magnitude = value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
  std::string body = std::to_string(magnitude);
  if (digits > 0 && body.size() < static_cast<std::size_t>(digits))
    body.insert(0, static_cast<std::size_t>(digits) - body.size(), '0');
  // The sign is added after the padding and not counted: -5 with 4 digits gives "-0005".
  return value < 0 ? "-" + body : body;
}

}  // namespace vandrel
