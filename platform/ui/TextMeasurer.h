#pragma once

#include <string_view>

namespace vandrel {

class Font;

// Glyph metrics for text layout. The headless default is deterministic; the window backend plugs in
// the metrics of its real faces. Sizes and results are in layout units (canvas units for labels).
class TextMeasurer {
 public:
  virtual ~TextMeasurer() = default;
  // Advance width of a UTF-8 run set in `font` (null: the default face) at `size`.
  [[nodiscard]] virtual float Advance(std::string_view utf8, const Font* font, float size, bool bold) const = 0;
  // Distance between baselines of two lines at `size`, before the label's line spacing.
  [[nodiscard]] virtual float LineHeight(const Font* font, float size) const = 0;
  // The deterministic metrics used when no backend supplied better ones.
  [[nodiscard]] static const TextMeasurer& Default();
};

}  // namespace vandrel
