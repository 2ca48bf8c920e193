/*
 * Copies a label's fields into layout settings and leaves line breaking and placement to
 * TextLayout. Runs and both layout calls start from the same settings, which set no line
 * alignment, so lines line up by the anchor's column.
 */
#include "platform/ui/Text.h"

#include "platform/ui/RectTransform.h"

namespace vandrel {

TextLayoutSettings Text::layoutSettings() const {
  TextLayoutSettings s;
  s.font = font.get();
  s.style.size = static_cast<float>(fontSize);
  s.style.color = color;
  s.style.bold = fontStyle == FontStyle::Bold || fontStyle == FontStyle::BoldAndItalic;
  s.style.italic = fontStyle == FontStyle::Italic || fontStyle == FontStyle::BoldAndItalic;
  s.lineSpacing = lineSpacing;
  s.anchor = alignment;
  s.richText = supportRichText;
  s.horizontalOverflow = horizontalOverflow;
  s.verticalOverflow = verticalOverflow;
  return s;
}

std::vector<TextRun> Text::Runs() const {
  TextLayoutSettings s = layoutSettings();
  if (supportRichText) return RichText::Parse(text, s.style);
  // Without markup, empty text gives no runs at all rather than one empty run.
  if (text.empty()) return {};
  return {TextRun{text, s.style}};
}

TextLayoutResult Text::Layout(const TextMeasurer& measurer) const {
  return LayoutIn(RectTransform::LocalRectOf(gameObject()), measurer);
}

TextLayoutResult Text::LayoutIn(Rect box, const TextMeasurer& measurer) const {
  return TextLayout::Layout(text, layoutSettings(), box, measurer);
}

}  // namespace vandrel
