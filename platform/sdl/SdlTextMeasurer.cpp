/*
 * Measures text by scaling the font library's per-em values to the requested size, or through the
 * default measurer while no fonts are available.
 */
#include "platform/sdl/SdlTextMeasurer.h"

#include "platform/sdl/SdlFontLibrary.h"

namespace vandrel {

SdlTextMeasurer::SdlTextMeasurer(std::shared_ptr<SdlFontLibrary> fonts) : fonts_(std::move(fonts)) {}

float SdlTextMeasurer::Advance(std::string_view utf8, const Font* font, float size, bool bold) const {
  if (!fonts_->available()) return TextMeasurer::Default().Advance(utf8, font, size, bold);
  // An advance of 2.5 em at size 20 gives 50.
  return fonts_->RunAdvanceEm(font, bold, utf8) * size;
}

float SdlTextMeasurer::LineHeight(const Font* font, float size) const {
  if (!fonts_->available()) return TextMeasurer::Default().LineHeight(font, size);
  // No weight is passed in, so bold and regular text share one line height.
  return fonts_->LineHeightEm(fonts_->PrimaryFace(font, false)) * size;
}

}  // namespace vandrel
