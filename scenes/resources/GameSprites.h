#pragma once

#include <map>
#include <memory>
#include <string>

namespace vandrel {

class ResourceRegistry;
class Sprite;

// The game's sprites: round badge icons with white glyphs, a gold coin and stars, and white frames
// for panels and buttons that the scenes tint. Painted on first load.
class GameSprites {
 public:
  // Registers every name of GameResources::kGameSprites, kIconSprites and kFrameSprites under
  // GameResources::kSpritePrefix.
  static void Register(ResourceRegistry& registry);
  // Starts painting all of them on another thread, so a start that has other work to do first (the
  // window) finds them ready; the registered names then hand out those.
  static void PaintAhead(ResourceRegistry& registry);
  // The sprite of one name (without the prefix); none for a name it does not know.
  [[nodiscard]] static std::shared_ptr<Sprite> Paint(const std::string& name);
  static constexpr int kIconSize = 128;
};

}  // namespace vandrel
