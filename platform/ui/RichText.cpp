/*
 * Splits marked-up text into styled runs. ReadTag recognises candidate tags, a stack pairs openers
 * with closers, and a second stack of styles then cuts the text at the paired ones. Tags are held
 * as byte offsets into the caller's text, so an unpaired tag simply remains part of the text
 * around it.
 */
#include "platform/ui/RichText.h"

#include <array>
#include <cctype>
#include <charconv>
#include <cstdint>

namespace vandrel {

namespace {

enum class TagKind { Bold, Italic, Size, Color };

// size has meaning only for an opening Size tag and color only for an opening Color tag; closing
// tags leave both at their defaults.
struct Tag {
  std::size_t begin = 0, end = 0;  // byte range of "<...>"
  TagKind kind = TagKind::Bold;
  bool closing = false;
  float size = 0;
  Color color;
  bool valid = false;  // matched with its partner
};

struct NamedColor {
  std::string_view name;
  std::uint32_t rgb;
};

// The array size must equal the number of entries: a spare slot would have an empty name, and an
// empty colour value would match it as black.
constexpr std::array<NamedColor, 23> kNamedColors{{
    {"aqua", 0x00ffff},    {"black", 0x000000},     {"blue", 0x0000ff},   {"brown", 0xa52a2a},
    {"cyan", 0x00ffff},    {"darkblue", 0x0000a0},  {"fuchsia", 0xff00ff}, {"green", 0x008000},
    {"grey", 0x808080},    {"gray", 0x808080},      {"lightblue", 0xadd8e6}, {"lime", 0x00ff00},
    {"magenta", 0xff00ff}, {"maroon", 0x800000},    {"navy", 0x000080},   {"olive", 0x808000},
    {"orange", 0xffa500},  {"purple", 0x800080},    {"red", 0xff0000},    {"silver", 0xc0c0c0},
    {"teal", 0x008080},    {"white", 0xffffff},     {"yellow", 0xffff00},
}};

// The casts matter because tolower is undefined for negative values, which UTF-8 bytes can be
// where char is signed.
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

std::string_view Unquote(std::string_view v) {
  // Strips one matching pair only. The size check keeps a lone quote from serving as both ends.
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) return v.substr(1, v.size() - 2);
  return v;
}

// Reads the tag that starts at text[at] == '<'; none when it is not one of ours.
std::optional<Tag> ReadTag(std::string_view text, std::size_t at) {
  // The first '>' ends the candidate, even across another '<'. In "a < b <b>" the first candidate
  // is "< b <b>", which fails on its name; Parse then steps one byte on and still finds "<b>".
  std::size_t close = text.find('>', at + 1);
  if (close == std::string_view::npos) return std::nullopt;
  std::string_view body = text.substr(at + 1, close - at - 1);
  Tag tag;
  tag.begin = at;
  tag.end = close + 1;
  if (!body.empty() && body.front() == '/') {
    tag.closing = true;
    body.remove_prefix(1);
  }
  std::string_view name = body, value;
  bool hasValue = false;
  if (std::size_t eq = body.find('='); eq != std::string_view::npos) {
    name = body.substr(0, eq);
    value = Unquote(body.substr(eq + 1));
    hasValue = true;
  }
  // Names must match whole, apart from case, so "<b >" with a space stays text.
  if (EqualsIgnoreCase(name, "b")) {
    tag.kind = TagKind::Bold;
  } else if (EqualsIgnoreCase(name, "i")) {
    tag.kind = TagKind::Italic;
  } else if (EqualsIgnoreCase(name, "size")) {
    tag.kind = TagKind::Size;
  } else if (EqualsIgnoreCase(name, "color")) {
    tag.kind = TagKind::Color;
  } else {
    return std::nullopt;
  }
  if (tag.closing) return hasValue ? std::nullopt : std::optional<Tag>(tag);
  switch (tag.kind) {
    case TagKind::Bold:
    case TagKind::Italic:
      if (hasValue) return std::nullopt;
      break;
    case TagKind::Size: {
      if (!hasValue || value.empty()) return std::nullopt;
      float size = 0;
      auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), size);
      // The number must use up the whole value, so "12px" is refused. Writing the test as !(size >
      // 0) also refuses NaN, which from_chars can parse.
      if (ec != std::errc() || end != value.data() + value.size() || !(size > 0) || size > 10000) return std::nullopt;
      tag.size = size;
      break;
    }
    case TagKind::Color: {
      if (!hasValue) return std::nullopt;
      auto color = RichText::ParseColor(value);
      if (!color) return std::nullopt;
      tag.color = *color;
      break;
    }
  }
  return tag;
}

std::optional<std::uint32_t> ParseHex(std::string_view digits) {
  std::uint32_t v = 0;
  auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), v, 16);
  if (ec != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
  return v;
}

}  // namespace

std::optional<Color> RichText::ParseColor(std::string_view value) {
  if (!value.empty() && value.front() == '#') {
    std::string_view digits = value.substr(1);
    if (digits.size() != 6 && digits.size() != 8) return std::nullopt;
    for (char c : digits)
      if (!std::isxdigit(static_cast<unsigned char>(c))) return std::nullopt;
    auto v = ParseHex(digits);
    if (!v) return std::nullopt;
    // Six digits get an opaque alpha: ff8000 becomes ff8000ff. Each cast below keeps the low byte
    // of its shift.
    std::uint32_t rgba = digits.size() == 6 ? (*v << 8) | 0xffu : *v;
    return Color::FromBytes(static_cast<std::uint8_t>(rgba >> 24), static_cast<std::uint8_t>(rgba >> 16),
                            static_cast<std::uint8_t>(rgba >> 8), static_cast<std::uint8_t>(rgba));
  }
  for (const auto& named : kNamedColors) {
    if (EqualsIgnoreCase(value, named.name)) {
      return Color::FromBytes(static_cast<std::uint8_t>(named.rgb >> 16), static_cast<std::uint8_t>(named.rgb >> 8),
                              static_cast<std::uint8_t>(named.rgb));
    }
  }
  return std::nullopt;
}

std::vector<TextRun> RichText::Parse(std::string_view text, const TextStyle& base) {
  // First find the tags and pair each end tag with the innermost open tag when that is of its kind;
  // whatever stays unpaired is text, so the paired tags always nest properly.
  std::vector<Tag> tags;
  for (std::size_t pos = text.find('<'); pos != std::string_view::npos; pos = text.find('<', pos)) {
    if (auto tag = ReadTag(text, pos)) {
      tags.push_back(*tag);
      pos = tag->end;
    } else {
      ++pos;
    }
  }
  std::vector<std::size_t> open;
  for (std::size_t i = 0; i < tags.size(); ++i) {
    if (!tags[i].closing) {
      open.push_back(i);
    } else if (!open.empty() && tags[open.back()].kind == tags[i].kind) {
      tags[open.back()].valid = true;
      tags[i].valid = true;
      open.pop_back();
    }
  }

  std::vector<TextRun> runs;
  // The base style stays at the bottom: every valid closer has a valid opener before it, so the
  // pops never empty the stack.
  std::vector<TextStyle> styles{base};
  auto append = [&](std::string_view piece) {
    if (piece.empty()) return;
    // Merging joins text split by tags without effect: "a<b></b>c" gives the single run "ac".
    if (!runs.empty() && runs.back().style == styles.back()) {
      runs.back().text.append(piece);
    } else {
      runs.push_back({std::string(piece), styles.back()});
    }
  };
  std::size_t cursor = 0;
  for (const Tag& tag : tags) {
    if (!tag.valid) continue;
    // The cursor moves only past valid tags, so this piece includes any unpaired ones in between.
    append(text.substr(cursor, tag.begin - cursor));
    cursor = tag.end;
    if (tag.closing) {
      styles.pop_back();
      continue;
    }
    TextStyle s = styles.back();
    switch (tag.kind) {
      case TagKind::Bold: s.bold = true; break;
      case TagKind::Italic: s.italic = true; break;
      case TagKind::Size: s.size = tag.size; break;
      // Alpha is scaled by the base's, not the enclosing tag's, so nested colours do not fade each
      // other: 0.5 over a base of 0.5 gives 0.25 at any depth.
      case TagKind::Color: s.color = tag.color.WithAlpha(tag.color.a * base.color.a); break;
    }
    styles.push_back(s);
  }
  // The tail after the last valid tag, or the whole text when there is none; empty text yields no
  // runs.
  append(text.substr(cursor));
  return runs;
}

}  // namespace vandrel
