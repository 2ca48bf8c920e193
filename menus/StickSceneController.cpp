/*
 * Runs the character gallery on top of a ZelkPanelMakerX, which does the scrolling and calls back
 * here. A newly built page comes in through FillStickPage, which puts slots and still previews on
 * it; a carousel coming to rest comes in through OnStickPageChanged, which picks the action button
 * and swaps the large preview. Both kinds of preview go through LoadStickPreviewRoutine. OnStart
 * reads the saved choice before it sets up the carousel, because the start page and the button
 * state depend on it.
 */
#include "menus/StickSceneController.h"

#include <string>

#include "localisation/CompositeFormat.h"
#include "platform/anim/Animator.h"
#include "platform/core/Preferences.h"
#include "platform/core/Random.h"
#include "platform/core/Resources.h"
#include "platform/core/SingleInstance.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "play/IconController.h"
#include "services/GlobalGameHelper.h"
#include "services/GlobalHelper.h"

namespace vandrel {

void StickSceneController::OnWake() { ClaimInstance(instance, *this); }

void StickSceneController::OnUpdate() {
  // Takes the instance back if it has become empty since OnWake.
  if (!instance) instance = this;
}

void StickSceneController::OnStart() {
  GlobalGameHelper::SetupScreenMetrics(false);
  if (Camera* camera = Camera::main()) camera->backgroundColor = backgroundColor;
  // A change of 0 leaves the balance alone and just fills in the label.
  AddCoins(0);
  if (Object* root = popupRoot.get()) root->SetActive(false);
  stickUnlocked = Preferences::GetString("StickUnlocked", ",0,");
  stickId = Preferences::GetInt("StickId", 0);

  if (ZelkPanelMakerX* pager = panelMaker.get()) {
    // The callbacks hold a Ref and test it, so a call that comes after this controller is gone
    // does nothing.
    Ref<StickSceneController> self(this);
    pager->pageBuilt = [self](int page, const ZelkPanelMakerX::Layers& layers) {
      if (self) self->FillStickPage(page, layers);
    };
    pager->lastIndex = lastStickIndex;
    pager->currentIndex = stickId;
    pager->inputEnabled = true;
    // A drag behind the not-enough-coins popup would put another character under its offer.
    pager->inputBlocker = popupRoot;
    pager->pageChanged = [self](int page, int count) {
      if (self) self->OnStickPageChanged(page, count);
    };
    // Comes after the callbacks and indices are set: it works out the start page from them, and
    // each page builder takes its own copy of pageBuilt when it starts.
    pager->BuildPanel();
  }
  ShowActionButton(kChosen, false);
  // The carousel reports a page only when a coast ends, so the first character is shown by hand.
  // The 0 stands in for the page count, which the handler ignores.
  OnStickPageChanged(panelMaker ? panelMaker->currentPage : 0, 0);
}

int StickSceneController::GetCurrentStickIndex() const {
  const ZelkPanelMakerX* pager = panelMaker.get();
  // Adding page and first index gives the character only with one item per page.
  return pager ? pager->currentPage + pager->firstIndex : 0;
}

bool StickSceneController::Owns(int index) const {
  // The commas on both sides keep 3 from matching inside ",0,13,".
  return index < 0 || stickUnlocked.find("," + std::to_string(index) + ",") != std::string::npos;
}

void StickSceneController::AddCoins(int delta) {
  GlobalHelper::AddCoins(delta);
  if (Text* label = coinText.get()) label->text = FormatDigits(GlobalHelper::GetCoins(), 4);
}

// The state is an index into actionButtons; one that matches no entry hides them all.
void StickSceneController::ShowActionButton(int state, bool animate) {
  for (size_t i = 0; i < actionButtons.size(); ++i) {
    Button* b = actionButtons[i].get();
    if (!b) continue;
    const bool shown = static_cast<int>(i) == state;
    b->gameObject()->SetActive(shown);
    if (shown && animate) {
      Transform* t = b->transform();
      // An earlier scale tween on the button would otherwise go on writing the scale alongside the
      // new one.
      KillTweensOf(t);
      t->SetLocalScale({0, 0, 0});
      TweenLocalScale(t, 1.0f, 0.5f).SetEase(Ease::OutBounce);
    }
  }
}

void StickSceneController::ShowPopup(int index) {
  Object* root = popupRoot.get();
  if (!root) return;
  root->SetActive(true);
  root->transform()->SetLocalScale({1, 1, 1});
  for (size_t i = 0; i < popups.size(); ++i) {
    Object* popup = popups[i].get();
    if (!popup) continue;
    popup->SetActive(static_cast<int>(i) == index);
    if (static_cast<int>(i) == index) popup->transform()->SetLocalScale({1, 1, 1});
  }
  // What follows applies to the coin popup alone: its video button is greyed out and disabled
  // while no rewarded video is ready.
  if (index != 0 || popups.empty() || !popups[0]) return;
  Object* video = popups[0]->FindChild("VideoBtn");
  if (!video) return;
  const bool available = GlobalHelper::IsRewardedVideoAvailable();
  if (auto* button = video->GetComponent<Button>()) button->interactable = available;
  if (Object* icon = video->FindChild("Image"))
    if (auto* image = icon->GetComponent<Image>()) image->color = Color{1, 1, 1, available ? 1.0f : 0.25f};
}

void StickSceneController::HidePopup() {
  if (Object* root = popupRoot.get()) root->SetActive(false);
}

void StickSceneController::FillStickPage(int page, const ZelkPanelMakerX::Layers& layers) {
  StartTask(FillStickPageRoutine(page, layers));
}

Task StickSceneController::FillStickPageRoutine(int page, ZelkPanelMakerX::Layers layers) {
  // The page or the carousel may go during this wait, so the pointers are fetched after it.
  co_await NextFrame();
  Object* root = layers[0].get();
  const ZelkPanelMakerX* pager = panelMaker.get();
  const Object* slot = slotTemplate.get();
  if (!root || !pager || !slot) co_return;
  const int perPage = pager->ItemsPerPageUsed();
  const int first = pager->firstIndex + perPage * page;
  int count = perPage;
  // The last page may be partly filled. With first index -1, last index 47 and 4 per page, page 12
  // starts at 47 and gets one slot. Past the end the count is zero or less and the loop does not
  // run.
  if (first + perPage > lastStickIndex + 1) count = lastStickIndex + 1 - first;
  for (int i = 0; i < count; ++i) {
    Object* made = Object::Instantiate(*slot, root, false);
    // The preview hangs under the slot's first child; a slot without children stays empty.
    Object* mount = made->childCount() > 0 ? made->GetChild(0) : nullptr;
    if (mount) StartTask(LoadStickPreviewRoutine(first + i, mount, "N"));
  }
}

void StickSceneController::OnStickPageChanged(int page, int /*pageCount*/) {
  const int index = page + (panelMaker ? panelMaker->firstIndex : 0);
  int state;
  if (!Owns(index))
    state = kBuy;
  else
    state = index == stickId ? kChosen : kSelect;
  ShowActionButton(state, false);
  // The button is updated before this test, so a repeated call for the same character refreshes
  // its mark without reloading the preview. The field starts at -10000 so that the first call gets
  // through.
  if (index == shownPreviewIndex) return;
  if (Object* holder = previewHolder.get()) {
    for (int i = 0; i < holder->childCount(); ++i) Object::Destroy(holder->GetChild(i));
    // The new preview is looked up below as the last child, because outgoing ones may still be
    // listed before it.
    StartTask(LoadStickPreviewRoutine(index, holder, "Y"));
    // The stage's pose cycler, when it has one, poses the newcomer.
    if (auto* cycler = holder->GetComponent<IconController>())
      if (holder->childCount() > 0) cycler->target = holder->GetChild(holder->childCount() - 1);
  }
  shownPreviewIndex = index;
}

std::string StickSceneController::PreviewPath(int index) {
  // Index 3 gives "3rd/Stick/Stick_3"; negative ones share the random character's prefab.
  return index < 0 ? "Omvu/Prefabs/StickRandom" : "3rd/Stick/Stick_" + std::to_string(index);
}

Task StickSceneController::LoadStickPreviewRoutine(int index, Ref<Object> parent, std::string animation) {
  const Object* tpl = Resources::Load(PreviewPath(index));
  Object* holder = parent.get();
  if (!tpl || !holder) co_return;
  Object* preview = Object::Instantiate(*tpl, holder, false);
  // Carousel slots stop here and keep the prefab's own animator settings.
  if (animation == "N") co_return;
  auto* animator = preview->GetComponent<Animator>();
  if (!animator) co_return;
  // Keeps walking and running clips from moving the character off its place.
  animator->applyRootMotion = false;
  // The index must stay within 0 to 8, so the 9 has to follow the length of kPreviewStates.
  const std::string state =
      animation == "Y" ? std::string(kPreviewStates[static_cast<size_t>(Random::Range(0, 9))]) : animation;
  PlayPreviewState(*animator, state);
}

void StickSceneController::PlayPreviewState(Animator& animator, const std::string& state) {
  animator.CrossFade(state, 0.0f);
  // Other states leave Speed_f at its previous value.
  if (state == "Walking") animator.SetFloat("Speed_f", 0.1f);
  if (state == "Running") animator.SetFloat("Speed_f", 1.0f);
}

}  // namespace vandrel
