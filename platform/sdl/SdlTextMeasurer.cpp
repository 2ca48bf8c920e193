#include "platform/sdl/SdlTextMeasurer.h"

#include "platform/sdl/SdlFontLibrary.h"
#include "platform/ui/UiUtf8.h"

namespace vandrel {

SdlTextMeasurer::SdlTextMeasurer(std::shared_ptr<SdlFontLibrary> fonts) : fonts_(std::move(fonts)) {}

float SdlTextMeasurer::Advance(std::string_view utf8, const Font* font, float size, bool bold) const {
  if (!fonts_->available()) return TextMeasurer::Default().Advance(utf8, font, size, bold);
  float ems = 0;
  std::size_t pos = 0;
  while (pos < utf8.size()) {
    char32_t cp = UiUtf8::Next(utf8, pos);
    ems += fonts_->AdvanceEm(fonts_->FaceFor(font, bold, cp), cp);
  }
  return ems * size;
}

float SdlTextMeasurer::LineHeight(const Font* font, float size) const {
  if (!fonts_->available()) return TextMeasurer::Default().LineHeight(font, size);
  return fonts_->LineHeightEm(fonts_->PrimaryFace(font, false)) * size;
}

}  // namespace vandrel
