/*
 * Estimates text size from fixed per-character widths, ignoring font and boldness.
 */
#include "platform/ui/DefaultTextMeasurer.h"

#include "platform/ui/UiUtf8.h"

namespace vandrel {

float DefaultTextMeasurer::Advance(std::string_view utf8, const Font* /*font*/, float size, bool /*bold*/) const {
  float ems = 0;
  std::size_t pos = 0;
  while (pos < utf8.size()) {
    // Next also advances pos; two narrow characters and a wide one at size 20 give 2.1 x 20 = 42.
    char32_t cp = UiUtf8::Next(utf8, pos);
    ems += UiUtf8::IsWide(cp) ? kWideAdvance : kNarrowAdvance;
  }
  return ems * size;
}

float DefaultTextMeasurer::LineHeight(const Font* /*font*/, float size) const { return kLineHeight * size; }

}  // namespace vandrel
