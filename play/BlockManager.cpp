#include "play/BlockManager.h"

#include "platform/core/Object.h"
#include "play/MainController.h"
#include "play/PlayerController.h"

namespace vandrel {

void BlockManager::OnContactBegin(Object& other) {
  // Only the grendo's side reports, so each grendo-figure touch is resolved once.
  BlockManager* figure = other.GetComponent<BlockManager>();
  if (!figure) return;
  if (kind != BlockKind::Grendo || figure->kind != BlockKind::Figure) return;
  if (figure->id < 0 || id < 0) return;
  if (!MainController::instance || MainController::instance->gameState < 1) return;
  if (!PlayerController::instance) return;
  PlayerController::instance->ResolveGrendoBite(*figure, *this);
}

}  // namespace vandrel
