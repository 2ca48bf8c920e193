#pragma once

#include "platform/ui/TextMeasurer.h"

namespace vandrel {

// Metrics without a font file: 0.55 em per code point, a full em for East Asian wide characters, and
// lines 1.15 em apart. Tests and the headless backend lay text out with these.
class DefaultTextMeasurer final : public TextMeasurer {
 public:
  static constexpr float kNarrowAdvance = 0.55f;
  static constexpr float kWideAdvance = 1.0f;
  static constexpr float kLineHeight = 1.15f;

  [[nodiscard]] float Advance(std::string_view utf8, const Font* font, float size, bool bold) const override;
  [[nodiscard]] float LineHeight(const Font* font, float size) const override;
};

}  // namespace vandrel
