/*
 * Loads scenes in the background and covers the change with a slide. LoadScene starts a task that
 * follows the load frame by frame, updates the bar and percentage, and holds back activation until
 * FinishLoad has started the closing effect. FinishLoad sends the loading panel off and forgets
 * it; when there is no panel, a snapshot of the screen slides away instead.
 */
#include "menus/LoadSceneManager.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>

#include "platform/core/Application.h"
#include "platform/core/Object.h"
#include "platform/core/Resources.h"
#include "platform/core/SingleInstance.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/PixelImage.h"
#include "platform/render/RenderModule.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"

namespace vandrel {

Ref<LoadSceneManager> LoadSceneManager::instance;

void LoadSceneManager::OnWake() {
  if (!ClaimInstance(instance, *this)) return;
  // The tasks that finish a load run on this object, so it has to survive the scene change they
  // bring about.
  Object::KeepAcrossLoads(gameObject());
}

void LoadSceneManager::OnStart() { LoadScene(startScene); }

void LoadSceneManager::OnUpdate() {
  if (!spinning || !loadingPanel) return;
  // Scaling by the frame time keeps the spinners at the same speed at any frame rate.
  const float angle = Time::deltaTime() * kSpinDegreesPerSecond;
  for (const auto& s : spinners)
    if (s) s->transform()->Rotate({0, 0, angle});
}

void LoadSceneManager::LoadScene(const std::string& sceneName) {
  gameObject()->SetActive(true);
  spinning = true;
  StartTask(LoadSceneAsyncRoutine(Ref<LoadSceneManager>(this), sceneName));
}

int LoadSceneManager::DisplayedPercent(float progress) noexcept {
  // A progress of 0.5 below the threshold shows 49, and reaching kCompleteProgress shows 99, which
  // leaves 100% to FinishLoad. The clamp below keeps the conversion to int in range.
  const float shown = progress < kCompleteProgress ? progress * 100.0f - 1.0f : progress / kCompleteProgress * 100.0f - 1.0f;
  return static_cast<int>(std::trunc(std::clamp(shown, -1.0e6f, 1.0e6f)));
}

// The name is taken by value because the coroutine goes on after its caller has returned. The
// manager is tested again after each wait, as it may have gone meanwhile.
Task LoadSceneManager::LoadSceneAsyncRoutine(Ref<LoadSceneManager> self, std::string sceneName) {
  std::shared_ptr<AsyncLoad> load = SceneManager::LoadSceneAsync(sceneName);
  if (load) load->allowSceneActivation = false;
  // A null load skips the loop but still runs FinishLoad, so the spinners stop and the panel
  // leaves.
  while (self && load && !load->isDone() && load->progress() < kCompleteProgress) {
    if (Image* bar = self->progressImage.get()) bar->fillAmount = load->progress() / kCompleteProgress;
    if (Text* label = self->percentText.get())
      label->text = std::to_string(DisplayedPercent(load->progress())) + "%";
    co_await NextFrame();
  }
  if (!self) co_return;
  self->FinishLoad();
  if (load) load->allowSceneActivation = true;
  if (Object* o = self->overlay.get()) o->SetActive(false);
}

void LoadSceneManager::FinishLoad() {
  spinning = false;
  Object* panel = loadingPanel.get();
  if (!panel) {
    PlaySnapshotTransition();
    return;
  }
  if (Text* label = percentText.get()) label->text = "100%";
  if (Image* bar = progressImage.get()) bar->fillAmount = 1;
  const RectTransform* rect = panel->GetComponent<RectTransform>();
  const float height = rect ? rect->size().y : 0.0f;
  // The slide takes 1.5 seconds and the panel is destroyed after 2, so it is gone from view first.
  // Clearing the pointer at once stops a later load from using a panel about to be destroyed.
  TweenLocalMoveY(panel->transform(), height, 1.5f);
  Object::Destroy(panel, 2.0);
  loadingPanel = nullptr;
}

void LoadSceneManager::PlaySnapshotTransition() {
  LoadSceneManager* self = instance.get();
  if (!self) return;
  self->StartTask(CaptureSnapshotRoutine(Ref<Object>(self->gameObject()), &LoadSceneManager::SlideSnapshotAway, nullptr));
}

Task LoadSceneManager::CaptureSnapshotRoutine(Ref<Object> parent, SnapshotCallback callback, Ref<Object> imageTemplate) {
  const Rect capture{0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
  RenderModule& render = World::Current().GetModule<RenderModule>();
  std::shared_ptr<RenderTexture> before = render.activeTexture();
  if (Camera* cam = Camera::main()) {
    render.SetActiveTexture(cam->targetTexture);
    cam->Render();
  }
  // The pixels are read only once the frame has ended, and the previous render texture is put back
  // right after the read.
  co_await EndOfFrame();

  RenderModule& renderNow = World::Current().GetModule<RenderModule>();
  std::optional<PixelImage> pixels = renderNow.ReadPixels(capture);
  renderNow.SetActiveTexture(before);

  Object* image = nullptr;
  // The given template comes first, then the one from the resources, and last a bare object built
  // here, so there is an image to slide in each case.
  if (imageTemplate) {
    image = Object::Instantiate(*imageTemplate);
  } else if (Object* resource = Resources::Load(kSnapshotTemplate)) {
    image = Object::Instantiate(*resource);
  }
  if (!image) {
    image = Object::Create("LoadScreenImage");
    RectTransform::Require(image);
    image->AddComponent<Image>();
  }
  Image* picture = image->GetComponent<Image>();
  if (!picture) picture = image->AddComponent<Image>();
  std::shared_ptr<Sprite> snapshot;
  if (pixels && !pixels->empty())
    snapshot = Sprite::FromPixels("LoadScreenSnapshot", pixels->width, pixels->height, std::move(pixels->rgba));
  // A failed or empty capture leaves this sprite null, and the callback still runs.
  picture->sprite = snapshot;
  if (parent) image->SetParent(parent.get(), false);
  if (callback) callback(image);
  // The capture outlives the image that slides it away: it is let go a fixed time after the capture,
  // whenever the image goes.
  co_await WaitSeconds(kSnapshotLifetime);
  snapshot.reset();
}

void LoadSceneManager::SlideSnapshotAway(Object* image) {
  if (!image) return;
  float heightUnits = 1024.0f;
  const Camera* cam = Camera::main();
  const int w = cam ? cam->pixelWidth() : Screen::width();
  // The width counts as 1024 units: a view of 768 by 1536 is 2048 units high, so the image moves
  // to 2058, just past the edge.
  const int h = cam ? cam->pixelHeight() : Screen::height();
  // A zero-wide view would divide by zero; it slides a square screen's height then.
  if (w > 0 && h > 0) heightUnits = static_cast<float>(h) / static_cast<float>(w) * 1024.0f;
  TweenLocalMoveY(image->transform(), heightUnits + 10.0f, 1.0f);
  // The delay equals the length of the slide, so a longer tween needs a longer delay here too.
  Object::Destroy(image, 1.0);
}

}  // namespace vandrel
