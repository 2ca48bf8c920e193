/*
 * Lays the text out in font points with TextLayout, then multiplies every length in the result by
 * one factor to reach local units. Wrapping and truncation are off, so the empty box serves only
 * as the anchor point.
 */
#include "platform/ui/TextMesh.h"

namespace vandrel {

TextLayoutResult TextMesh::Layout(const TextMeasurer& measurer) const {
  TextLayoutSettings s;
  s.font = font.get();
  s.style.size = static_cast<float>(fontSize > 0 ? fontSize : kDefaultFontSize);
  s.style.color = color;
  s.lineSpacing = lineSpacing;
  s.anchor = anchor;
  s.alignment = alignment;
  s.richText = richText;
  s.horizontalOverflow = HorizontalWrapMode::Overflow;
  s.verticalOverflow = VerticalWrapMode::Overflow;
  // Laid out in points around the origin, then scaled to local units.
  TextLayoutResult r = TextLayout::Layout(text, s, Rect{}, measurer);
  float k = unitsPerPoint();
  for (LaidRun& run : r.runs) {
    run.topLeft = run.topLeft * k;
    run.width *= k;
    run.height *= k;
    run.style.size *= k;
  }
  for (float& w : r.lineWidths) w *= k;
  r.bounds = {r.bounds.x * k, r.bounds.y * k, r.bounds.width * k, r.bounds.height * k};
  return r;
}

}  // namespace vandrel
