#pragma once

#include <memory>

#include "platform/ui/TextMeasurer.h"

namespace vandrel {

class SdlFontLibrary;

// Layout metrics from the real faces, so what the interface lays out is what the backend draws.
// Without any font file it falls back to the deterministic default metrics.
class SdlTextMeasurer final : public TextMeasurer {
 public:
  explicit SdlTextMeasurer(std::shared_ptr<SdlFontLibrary> fonts);
  [[nodiscard]] float Advance(std::string_view utf8, const Font* font, float size, bool bold) const override;
  [[nodiscard]] float LineHeight(const Font* font, float size) const override;

 private:
  std::shared_ptr<SdlFontLibrary> fonts_;
};

}  // namespace vandrel
