#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"

namespace vandrel {

// The look of a stretch of text.
struct TextStyle {
  float size = 14;
  Color color = Color::black();
  bool bold = false;
  bool italic = false;
  bool operator==(const TextStyle& o) const {
    return size == o.size && color == o.color && bold == o.bold && italic == o.italic;
  }
};

// A stretch of text in one style.
struct TextRun {
  std::string text;
  TextStyle style;
};

// The label markup: <size=N>, <color=name>, <color=#rrggbb> or #rrggbbaa, <b> and <i>, each closed by
// its own end tag. A tag that is unknown, malformed or not properly closed is shown as plain text.
class RichText {
 public:
  // Runs of the text, each in the style its enclosing tags give on top of `base`. Empty runs are left
  // out; adjacent runs of equal style are merged.
  [[nodiscard]] static std::vector<TextRun> Parse(std::string_view text, const TextStyle& base);
  // A colour by name (red, green, blue, white, black, yellow, cyan, magenta, orange, grey/gray, ...) or
  // as #rrggbb / #rrggbbaa.
  [[nodiscard]] static std::optional<Color> ParseColor(std::string_view value);
};

}  // namespace vandrel
