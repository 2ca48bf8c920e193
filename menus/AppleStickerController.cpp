/*
 * Fills each gallery page with three rows of one sticker model, repeated across three columns with
 * a different animator controller in each. The panel maker drives it: OnStart hands over the page
 * callback and last index, then starts the build.
 */
#include "menus/AppleStickerController.h"

#include <string>

#include "localisation/CompositeFormat.h"
#include "platform/anim/Animator.h"
#include "platform/core/Object.h"
#include "platform/core/Resources.h"

namespace vandrel {

std::string AppleStickerController::ModelPath(long long model) { return "Stick/Tobrin" + FormatDigits(model, 2); }

void AppleStickerController::OnStart() {
  ZelkPanelMaker* list = panelMaker.get();
  if (list == nullptr) return;
  Ref<AppleStickerController> self(this);
  // Set before BuildPanel runs, so the callback is in place for pages built during that call.
  list->pageBuilt = [self](int page, const ZelkPanelMaker::Layers& layers) {
    if (self) self->FillStickerPage(page, layers);
  };
  list->lastIndex = kLastIndex;
  list->BuildPanel();
}

void AppleStickerController::FillStickerPage(int page, const ZelkPanelMaker::Layers& layers) {
  Object* parent = layers[0].get();
  if (parent == nullptr || !cellTemplate || !panelMaker) return;
  const float top = panelMaker->pageHeight - kFirstRowDrop;
  for (int row = 0; row < 3; ++row) {
    // Page 2 takes models 6, 7 and 8, the first from "Stick/Tobrin06".
    const long long number = static_cast<long long>(page) * 3 + row;
    Object* model = Resources::Load(ModelPath(number));
    const float y = top - kRowPitch * static_cast<float>(row);
    for (int column = 0; column < 3; ++column) {
      Object* cell = Object::Instantiate(*cellTemplate, parent, false);
      cell->transform()->SetLocalPosition({kColumnX[column], y, 0});
      // A model that doesn't load still leaves its row of three empty cells.
      if (model == nullptr) continue;
      Object* copy = Object::Instantiate(*model, cell, false);
      if (auto* animator = copy->GetComponentInChildren<Animator>(true))
        animator->SetController(columnAnimators[static_cast<size_t>(column)]);
    }
  }
}

}  // namespace vandrel
