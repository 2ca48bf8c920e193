#pragma once

#include <array>
#include <memory>

#include "menus/ZelkPanelMaker.h"
#include "platform/anim/AnimatorController.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace vandrel {

// The sticker gallery, a tool scene no button opens: three sticker models a page, one per row, each
// shown three times side by side, one animation a column, ready to be captured.
//
// Scene values: columnAnimators (three), cellTemplate (a cell the model goes into), panelMaker.
class AppleStickerController : public Component {
 public:
  std::array<std::shared_ptr<AnimatorController>, 3> columnAnimators;
  Ref<Object> cellTemplate;
  Ref<ZelkPanelMaker> panelMaker;

  static constexpr int kLastIndex = 93;
  static constexpr float kColumnX[3] = {-300.0f, 0.0f, 300.0f};
  static constexpr float kFirstRowDrop = 150.0f;
  static constexpr float kRowPitch = 333.0f;

  void FillStickerPage(int page, const ZelkPanelMaker::Layers& layers);
  // "Stick/Tobrin" and the model number, two digits at least.
  [[nodiscard]] static std::string ModelPath(long long model);

 protected:
  void OnStart() override;
};

}  // namespace vandrel
