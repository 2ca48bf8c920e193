#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"
#include "platform/ui/RichText.h"

namespace vandrel {

class Font;
class TextMeasurer;

// Where a label's text sits in its rectangle, numbered by row and column.
enum class TextAnchor {
  UpperLeft = 0, UpperCenter = 1, UpperRight = 2,
  MiddleLeft = 3, MiddleCenter = 4, MiddleRight = 5,
  LowerLeft = 6, LowerCenter = 7, LowerRight = 8
};

// How the lines of a block line up with each other.
enum class TextAlignment { Left = 0, Center = 1, Right = 2 };

enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };

struct TextLayoutSettings {
  const Font* font = nullptr;  // null: the default face
  TextStyle style;             // base size, colour, weight
  float lineSpacing = 1;
  TextAnchor anchor = TextAnchor::UpperLeft;
  // Lines within the block; unset: the anchor's column (labels), text meshes set it on its own.
  std::optional<TextAlignment> alignment;
  bool richText = true;
  HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
  VerticalWrapMode verticalOverflow = VerticalWrapMode::Overflow;
};

// One run of one line, placed. Coordinates are the element's local units, y up.
struct LaidRun {
  std::string text;
  TextStyle style;
  Vector2 topLeft;        // top-left corner of the run's glyph box
  float width = 0;        // sum of the advances
  float height = 0;       // line height at the run's size (the glyph box)
  int line = 0;
};

struct TextLayoutResult {
  std::vector<LaidRun> runs;
  int lineCount = 0;
  std::vector<float> lineWidths;
  Rect bounds;  // the placed block: widest line by total height
};

// Breaks text into lines and places them in a box by anchor. Layout and hit testing never depend on
// the backend: the measurer gives the only font-specific numbers.
class TextLayout {
 public:
  // Lays `text` (markup read when settings.richText) out in `box` (local units, y up). A box of zero
  // width with wrapping off is a point: the anchor says which point of the block sits there.
  [[nodiscard]] static TextLayoutResult Layout(std::string_view text, const TextLayoutSettings& settings, Rect box,
                                               const TextMeasurer& measurer);
  [[nodiscard]] static TextLayoutResult LayoutRuns(const std::vector<TextRun>& runs, const TextLayoutSettings& settings,
                                                   Rect box, const TextMeasurer& measurer);
  [[nodiscard]] static TextAlignment ColumnOf(TextAnchor anchor) noexcept;
};

}  // namespace vandrel
