#include "scenes/ScenePalette.h"

namespace vandrel {

std::vector<Color> ScenePalette::ThemeColors() {
  // Soft skies: light enough for white HUD text with a shadowless look, distinct enough to notice a change.
  return {
      {0.45f, 0.72f, 0.90f, 1},  // clear blue
      {0.96f, 0.62f, 0.45f, 1},  // sunset
      {0.52f, 0.78f, 0.60f, 1},  // mint
      {0.68f, 0.56f, 0.86f, 1},  // lavender
      {0.95f, 0.76f, 0.38f, 1},  // sand
      {0.40f, 0.76f, 0.78f, 1},  // lagoon
  };
}

}  // namespace vandrel
