#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/ui/Font.h"
#include "platform/ui/TextLayout.h"

namespace vandrel {

class TextMeasurer;

enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };

// A text label on the canvas, laid out in its rectangle transform's rectangle (sizes in canvas units).
// Labels do not catch the pointer unless raycastTarget is set; a label on a button passes the press
// to the button either way, since hits go to the nearest button above the element hit.
class Text final : public Component {
 public:
  // The smallest type a caption may have, in canvas units: 14 pixels on a 540-pixel-wide screen.
  static constexpr int kMinReadableSize = 27;

  std::string text;
  std::shared_ptr<Font> font;  // none: the default face
  int fontSize = 14;
  float lineSpacing = 1.0f;
  Color color = Color::black();
  TextAnchor alignment = TextAnchor::UpperLeft;
  FontStyle fontStyle = FontStyle::Normal;
  bool supportRichText = true;
  HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
  VerticalWrapMode verticalOverflow = VerticalWrapMode::Overflow;
  bool raycastTarget = false;

  [[nodiscard]] TextLayoutSettings layoutSettings() const;
  // The text's runs after the markup (or the whole text as one run without rich text).
  [[nodiscard]] std::vector<TextRun> Runs() const;
  // Lays the text out in its own rectangle (local units), or in `box`.
  [[nodiscard]] TextLayoutResult Layout(const TextMeasurer& measurer) const;
  [[nodiscard]] TextLayoutResult LayoutIn(Rect box, const TextMeasurer& measurer) const;
};

}  // namespace vandrel
