// The hint stock, the hint button's look, the help flag and the timed hint effect.
#include <string>

#include "platform/core/Input.h"
#include "platform/core/Object.h"
#include "platform/core/Preferences.h"
#include "platform/core/Resources.h"
#include "platform/core/World.h"
#include "platform/render/Material.h"
#include "platform/render/MaterialTweens.h"
#include "platform/render/MeshRenderer.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTweens.h"
#include "play/MainController.h"
#include "play/PlayerController.h"

namespace vandrel {

namespace {

constexpr const char* kHintKey = "HintTotal";
constexpr const char* kHintReadySprite = "Omvu/Images/Btn/SpeedFast";
constexpr const char* kHintEmptySprite = "Omvu/Images/Btn/SpeedNormal";

// The first child of the figure's "Status" child and its mesh renderer, if the holder has them.
MeshRenderer* StatusRenderer(Object* holder, Object** statusChild) {
  Object* status = holder ? holder->FindChild("Status") : nullptr;
  Object* first = status ? status->GetChild(0) : nullptr;
  if (statusChild) *statusChild = first;
  return first ? first->GetComponent<MeshRenderer>() : nullptr;
}

}  // namespace

void PlayerController::AddHints(int n) {
  const int stock = Preferences::GetInt(kHintKey, 0) + n;
  if (n != 0) {
    Preferences::SetInt(kHintKey, stock);
    Preferences::Save();
  }
  if (Text* label = hintCountText.get()) label->text = std::to_string(stock);
  RefreshHintButton();
  // A pack bought or paid by a video: the shop has done its work.
  if (n > 0) HideHintShop();
}

void PlayerController::HideHintShop() {
  if (Object* shop = hintShopPanel.get()) shop->SetActive(false);
}

void PlayerController::ShowHelpCard() {
  MainController* mc = MainController::instance.get();
  if (!mc) return;
  helpOpeningPress_ = Input::pointerPressCount();
  mc->ShowPanel(UiPanel::Help);
}

void PlayerController::RefreshHintButton() {
  Button* button = hintButton.get();
  if (!button) return;
  if (Object* image = button->gameObject()->FindChild("Image")) {
    if (Image* img = image->GetComponent<Image>()) {
      const bool ready = HintsAreFree() || Preferences::GetInt(kHintKey, 0) >= 1;
      img->sprite = Resources::LoadAsset<Sprite>(ready ? kHintReadySprite : kHintEmptySprite);
    }
  }
  ResetHintButtonLook();
}

void PlayerController::ResetHintButtonLook() {
  Button* button = hintButton.get();
  if (!button) return;
  if (Image* own = button->GetComponent<Image>()) {
    KillTweensOf(own);
    own->color = Color(1, 1, 1, 0.2f);
    own->fillAmount = 1;
  }
  button->interactable = true;
}

void PlayerController::SetHelpStep(int /*step*/) { helpActive = true; }

Task PlayerController::ShowStatusEffect() { return StatusEffectRoutine(Ref<PlayerController>(this)); }

Task PlayerController::StatusEffectRoutine(Ref<PlayerController> self) {
  if (!self) co_return;
  PlayerController& pc = *self;
  pc.RefreshHintButton();
  if (Button* button = pc.hintButton.get()) {
    button->interactable = false;
    if (Image* own = button->GetComponent<Image>()) TweenFillAmount(own, 0, pc.hintEffectDuration);
  }
  const Ref<Object> figure = pc.newestStick;
  Object* statusChild = nullptr;
  MeshRenderer* renderer = StatusRenderer(figure.get(), &statusChild);
  if (statusChild) statusChild->SetActive(true);
  if (renderer) {
    const std::shared_ptr<Material>& material = renderer->material();
    material->color = Color::yellow();
    Color faded = Color::yellow();
    faded.a = 0;
    TweenColor(material, faded, pc.hintEffectDuration);
  }
  // A figure that has scored or been eaten (id -1) stays out: marking it would put it back in play.
  if (Object* holder = figure.get()) {
    if (BlockManager* record = holder->GetComponent<BlockManager>(); record && record->id >= 0) record->id = 1;
  }
  co_await WaitSeconds(pc.hintEffectDuration);
  if (!self) co_return;
  self->ResetHintButtonLook();
  if (figure && self->newestStick == figure) {
    Object* status = nullptr;
    (void)StatusRenderer(figure.get(), &status);
    if (status) status->SetActive(false);
    // Only the effect's own mark goes back: one that scored meanwhile would score again at 0.
    if (BlockManager* record = figure->GetComponent<BlockManager>(); record && record->id == 1) record->id = 0;
  }
}

}  // namespace vandrel
