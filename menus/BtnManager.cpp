/*
 * Turns a click into the outcome chosen by the integers on the button. OnStart hooks the Button to
 * DispatchClick, which looks at sceneTarget first and turns to the block of the button's own scene
 * only when that gives no scene change or removal. The sound button works on the setting held by
 * the shared SoundManager, from which its icon is also drawn, and closing a popup goes through the
 * shared MainController.
 */
#include "menus/BtnManager.h"

#include <utility>

#include "platform/core/Object.h"
#include "platform/core/Resources.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Sprite.h"
#include "play/MainController.h"
#include "services/GlobalHelper.h"
#include "services/RewardKind.h"
#include "services/ScreenshotRequest.h"
#include "services/SoundManager.h"

namespace vandrel {

namespace {

// Gives an empty name for a null object or one without a scene, which matches none of the scene
// blocks.
std::string SceneNameOf(const Object* obj) {
  const Scene* scene = obj ? obj->scene() : nullptr;
  return scene ? scene->name() : std::string();
}

}  // namespace

const char* BtnManager::SceneForTarget(int target) noexcept {
  switch (target) {
    case 1:
      return "MainScene";
    case 2:
      return "StickScene";
    case 3:
      return "LevelScene";
    case 4:
      return "StoreScene";
    case 5:
      return "IntroScene";
    default:
      return nullptr;
  }
}

std::string BtnManager::SceneToLoad(int target) {
  const char* name = SceneForTarget(target);
  // An unknown target gives an empty name, not the "MainScene" fallback, which is for a known
  // scene the current world lacks.
  if (!name) return {};
  World* world = World::CurrentOrNull();
  if (world && !world->HasScene(name)) return "MainScene";
  return name;
}

void BtnManager::OnWake() { button = GetComponent<Button>(); }

void BtnManager::OnStart() {
  button = GetComponent<Button>();
  if (Button* b = button.get()) {
    Ref<BtnManager> self(this);
    // The handler checks its reference first, so a click that comes after this component is gone
    // does nothing.
    b->onClick.AddListener([self] {
      if (self) self->OnButtonClicked();
    });
  }
  if (actionCode == 15 && SceneNameOf(gameObject()) == "MainScene") RefreshSoundIcon();
}

void BtnManager::PlayClick() {
  if (SoundManager* s = SoundManager::instance.get()) s->PlaySound(s->clickSound, false, true, 1.0f);
}

void BtnManager::PlayBack() {
  if (SoundManager* s = SoundManager::instance.get()) s->PlaySound(s->backSound, false, true, 1.0f);
}

void BtnManager::DispatchClick() {
  if (soundMode == kClickBefore) PlayClick();
  const std::string sceneName = SceneNameOf(gameObject());

  // Scene changes and removals end the dispatch without a closing sound.
  if (sceneTarget >= 1 && sceneTarget <= 5) {
    SceneManager::LoadScene(SceneToLoad(sceneTarget));
    return;
  }
  // Targets 6 to 99 do nothing further: a click-first sound has already played, but no scene block
  // runs.
  if (sceneTarget >= 6 && sceneTarget <= 99) return;
  if (sceneTarget == -100) {
    if (Object* parent = gameObject()->parent()) Object::Destroy(parent);
    return;
  }
  if (sceneTarget == -99) {
    Object::Destroy(gameObject());
    return;
  }

  using Block = bool (BtnManager::*)();
  static constexpr std::pair<const char*, Block> kBlocks[] = {
      {"MainScene", &BtnManager::DispatchMainScene},   {"IntroScene", &BtnManager::DispatchIntroScene},
      {"StickScene", &BtnManager::DispatchStickScene}, {"StoreScene", &BtnManager::DispatchStoreScene},
      {"LevelScene", &BtnManager::DispatchLevelScene},
  };
  for (const auto& [name, block] : kBlocks) {
    if (sceneName != name) continue;
    // A block returning true also suppresses the closing sound; on false, or when no name matches,
    // control reaches the sound modes below.
    if ((this->*block)()) return;
    break;
  }

  if (soundMode == kClickAfter) PlayClick();
  if (soundMode == kBackAfter) PlayBack();
}

void BtnManager::VideoForCoins() {
  // Disabled and faded to a quarter opacity before the video is requested, so a second click can't
  // ask for another.
  if (Button* b = button.get()) b->interactable = false;
  if (Object* child = gameObject()->FindChild("Image")) {
    if (auto* image = child->GetComponent<Image>()) image->color = Color{1, 1, 1, 0.25f};
  }
  GlobalHelper::ShowRewardedVideo(RewardKind::Continue);
}

void BtnManager::RefreshSoundIcon() {
  const SoundManager* s = SoundManager::instance.get();
  // Without a sound manager the icon shows the all-on state.
  const int setting = s ? s->soundSetting : SoundSetting::AllOn;
  const char* name = setting == SoundSetting::AllOff ? "SoundOff" : setting == SoundSetting::MusicOff ? "MusicOff" : "SoundOn";
  Object* child = gameObject()->FindChild("Image");
  Image* image = child ? child->GetComponent<Image>() : nullptr;
  if (image) image->sprite = Resources::LoadAsset<Sprite>(std::string(kSpritePrefix) + name);
}

// Steps the setting on by one. With musicMode 1 or more the cycle is AllOn, MusicOff, AllOff,
// AllOn; with musicMode 0 there is no music to switch off separately, so AllOn goes straight to
// AllOff.
void BtnManager::SoundButton() {
  SoundManager* s = SoundManager::instance.get();
  if (!s) return;
  int next = SoundSetting::AllOn;
  if (s->soundSetting == SoundSetting::AllOn) {
    if (s->musicMode >= 1) {
      next = SoundSetting::MusicOff;
      s->soundSetting = next;
      s->StopMusic();
    } else {
      next = SoundSetting::AllOff;
      s->soundSetting = next;
    }
  } else if (s->soundSetting == SoundSetting::MusicOff) {
    next = SoundSetting::AllOff;
    s->soundSetting = next;
  } else {
    next = SoundSetting::AllOn;
    s->soundSetting = next;
    // The setting is already AllOn when the menu music is started again.
    if (s->musicMode >= 1) {
      s->StopMusic();
      s->PlayMusic(s->menuMusic, true);
    }
  }
  // The icon is read from soundSetting, so each branch above must store the new value before this
  // call.
  RefreshSoundIcon();
  s->SetSoundSetting(next);
  // Switching everything off stays silent; the other two steps confirm with a click.
  if (next != SoundSetting::AllOff) PlayClick();
}

void BtnManager::ClosePopup() {
  MainController* main = MainController::instance.get();
  if (!main) return;
  main->HideAllPanelsExceptFirst();
  // A negative state has no base panels to restore, so the HUD and its companion panel are shown
  // instead.
  if (main->currentUiState < 0) {
    main->ShowPanel(UiPanel::Hud);
    main->ShowPanel(UiPanel::RoundCompanion);
  } else {
    main->ShowStateBasePanels(main->currentUiState);
  }
}

Task BtnManager::RequestShareScreenshot() { return ShareScreenshotRoutine(); }

Task BtnManager::ShareScreenshotRoutine() {
  // Only leaves a request in the shared slot; the capture isn't done here, and the task ends after
  // waiting one frame.
  GlobalHelper::screenshotRequest() = ScreenshotRequest::CaptureAndShare;
  co_await NextFrame();
}

}  // namespace vandrel
