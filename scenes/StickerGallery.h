#pragma once

namespace vandrel {

// The sticker gallery: every sticker model in three animations on a plain page, for capturing. No
// button opens it; the program's --scene option does.
class StickerGallery {
 public:
  static constexpr const char* kName = "StickerGallery";
  static constexpr float kHeaderHeight = 160.0f;
  // The first row's heads rise above their page; this much room under the header keeps them clear.
  static constexpr float kHeadRoom = 110.0f;
  static constexpr float kPageHeight = 1000.0f;
  // Models are about a unit tall; in layout units a cell shows them this high.
  static constexpr float kModelScale = 255.0f;

  static void Build();
};

}  // namespace vandrel
