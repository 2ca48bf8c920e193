#pragma once

#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/ui/Font.h"
#include "platform/ui/TextLayout.h"

namespace vandrel {

class TextMeasurer;

// Text standing in the 3D scene, in the object's local x/y plane. The anchor says which point of the
// text block sits at the object's origin; the alignment lines the lines up within the block. One font
// point is 0.1 x characterSize local units; a font size of 0 means the default 13 points.
class TextMesh final : public Component {
 public:
  static constexpr int kDefaultFontSize = 13;
  static constexpr float kUnitsPerPoint = 0.1f;

  std::string text;
  std::shared_ptr<Font> font;
  int fontSize = 0;
  float characterSize = 1.0f;
  float lineSpacing = 1.0f;
  TextAnchor anchor = TextAnchor::UpperLeft;
  TextAlignment alignment = TextAlignment::Left;
  Color color = Color::white();
  bool richText = true;

  // Local units per font point.
  [[nodiscard]] float unitsPerPoint() const noexcept { return kUnitsPerPoint * characterSize; }
  // Lays the text out in local units (sizes of the runs in local units too).
  [[nodiscard]] TextLayoutResult Layout(const TextMeasurer& measurer) const;
};

}  // namespace vandrel
