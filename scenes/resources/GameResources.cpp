/*
 * Ties the game's resource paths to the code that builds what they name. Registration stores
 * callbacks which fill a root object when a template is built, and the sprites and sounds add
 * their own loaders to the same registry. The path functions serve both registration and lookup,
 * so the two can't drift apart.
 */
#include "scenes/resources/GameResources.h"

#include <cstdio>

#include "platform/anim/AnimatorController.h"
#include "platform/core/Object.h"
#include "platform/core/Resources.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "scenes/resources/FigureBuilder.h"
#include "scenes/resources/FigureLook.h"
#include "scenes/resources/GameSounds.h"
#include "scenes/resources/GameSprites.h"
#include "scenes/resources/GrendoBuilder.h"
#include "scenes/resources/ModelParts.h"

namespace vandrel {

std::string GameResources::FigurePath(int number) { return kFigurePrefix + std::to_string(number); }

std::string GameResources::GrendoPath(int number) { return kGrendoPrefix + std::to_string(number); }

std::string GameResources::StickerPath(int number) {
  // Pads to two digits, 7 to "07", and lets longer numbers keep their length. The buffer holds any
  // 32-bit int with its sign.
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d", number);
  return kStickerPrefix + std::string(buf);
}

std::shared_ptr<AnimatorController> GameResources::StickerColumnController(int column) {
  // Made together on the first call and then shared, so callers asking for the same column get the
  // same controller object.
  static const std::shared_ptr<AnimatorController> columns[3] = {
      FigureBuilder::ControllerStartingIn("Idle_Wave"), FigureBuilder::ControllerStartingIn("Running"),
      FigureBuilder::ControllerStartingIn("Idle_SexyDance")};
  // The remainder of a negative number is negative in C++, hence the second step: -1 gives -1,
  // then 2, then 2. Column 4 gives 1.
  return columns[((column % 3) + 3) % 3];
}

void RegisterGameResources(ResourceRegistry& registry) {
  // One set of shared meshes and materials per registry, so every figure reuses the same limbs.
  auto parts = std::make_shared<ModelParts>();
  // The callbacks below copy these shared pointers, which keeps the builders and their parts alive
  // after this function returns.
  auto figures = std::make_shared<FigureBuilder>(parts);
  auto grendos = std::make_shared<GrendoBuilder>(parts);

  for (int n = 0; n < GameResources::kFigureCount; ++n) {
    registry.RegisterTemplate(GameResources::FigurePath(n),
                              [figures, n](Object& root) { figures->Build(root, FigureLook::ForFigure(n)); });
  }
  registry.RegisterTemplate(GameResources::kRandomFigure,
                            [figures](Object& root) { figures->Build(root, FigureLook::ForRandomFigure()); });
  for (int m = 0; m < GameResources::kStickerCount; ++m) {
    registry.RegisterTemplate(GameResources::StickerPath(m),
                              [figures, m](Object& root) { figures->Build(root, FigureLook::ForSticker(m)); });
  }
  // These numbers start at 1, unlike the figures and stickers, which start at 0.
  for (int n = 1; n <= GameResources::kGrendoCount; ++n) {
    registry.RegisterTemplate(GameResources::GrendoPath(n), [grendos, n](Object& root) { grendos->Build(root, n); });
  }

  GameSprites::Register(registry);
  GameSounds::Register(registry);

  // The snapshot image of the loading screen covers its parent; the capture becomes its sprite.
  registry.RegisterTemplate(GameResources::kLoadScreenImage, [](Object& root) {
    RectTransform* rect = RectTransform::Require(&root);
    // With the anchors on the parent's corners the size delta is the difference from the parent's
    // size, so zero means an exact fit that follows the parent.
    rect->SetAnchors({0, 0}, {1, 1});
    rect->SetPivot({0.5f, 0.5f});
    rect->SetSizeDelta({0, 0});
    rect->SetAnchoredPosition({0, 0});
    auto* image = root.AddComponent<Image>();
    image->color = Color::white();
    image->raycastTarget = false;
  });
}

}  // namespace vandrel
