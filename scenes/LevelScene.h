#pragma once

#include "platform/core/Math.h"

namespace vandrel {

class Object;
class ZelkPanelMaker;

// "LevelScene": the world list and the level grid, each a paged list on its own background, under a
// header with the coin balance, and the not-enough-coins popup.
class LevelScene {
 public:
  static constexpr const char* kName = "LevelScene";

  // The header above the lists and the strip below them, in layout units; the lists use the rest.
  static constexpr float kHeaderHeight = 220.0f;
  static constexpr float kFooterHeight = 40.0f;
  // World list: two columns, three rows a page. Level grid: four columns, five rows a page.
  static constexpr int kWorldsPerPage = 6;
  static constexpr float kWorldPageHeight = 1050.0f;
  static constexpr int kLevelsPerPage = 20;
  static constexpr float kLevelPageHeight = 1080.0f;
  static constexpr Vector2 kWorldItemSize{320.0f, 310.0f};
  static constexpr Vector2 kLevelItemSize{164.0f, 164.0f};

  static void Build();

 private:
  static Object* BuildWorldItem();
  static Object* BuildLevelItem();
  static Object* BuildPageTemplate(const char* name);
  // A list under the canvas: its root, its masked view and the content that scrolls.
  static ZelkPanelMaker* BuildList(Object* canvas, const char* name, Object* background, Object* pageTemplate,
                                   int itemsPerPage, float pageHeight, int firstIndex, float rootX);
  static Object* BuildPopup(Object* canvas);
};

}  // namespace vandrel
