#pragma once

namespace vandrel {

// "StickScene": the character gallery. A strip of characters to drag through, the one in the middle
// large above it, and the buy, select or chosen mark for it; the not-enough-coins popup with its video.
// Its models stand inside the interface: one camera frames the canvas, so a model under an element
// is drawn where the element lies.
class StickScene {
 public:
  static constexpr const char* kName = "StickScene";
  static void Build();

  // Canvas units per model unit of the large preview and of a slot's small one.
  static constexpr float kPreviewScale = 560.0f;
  static constexpr float kSlotScale = 195.0f;
  // A figure model's height in model units.
  static constexpr float kFigureHeight = 1.15f;
  // The strip: one character per page, pages this far apart.
  static constexpr float kPageWidth = 270.0f;
  static constexpr float kStripHeight = 300.0f;
  // The one buy button's price parameter (below 6: the default price).
  static constexpr int kBuyParam = 0;
};

}  // namespace vandrel
