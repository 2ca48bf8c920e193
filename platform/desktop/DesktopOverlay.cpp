/*
 * Builds a modal panel as a small object tree: a root with its own canvas, a shade and a panel
 * under it, and labels, buttons and the progress bar under the panel. The overlay component sits
 * on the root, so destroying its object takes the whole tree away. Callers open a panel, then add
 * buttons and set onEscape and onUpdate; OnUpdate runs those two each frame until closing_ is set.
 * Child objects are held through Ref and tested before use.
 */
#include "platform/desktop/DesktopOverlay.h"

#include "platform/core/Input.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace vandrel {
namespace {

constexpr float kPanelWidth = 860;
constexpr float kPanelHeight = 900;
constexpr float kButtonHeight = 130;

Text* AddLabel(Object* parent, const char* name, Vector2 pos, Vector2 size, int fontSize, TextAnchor anchor) {
  Object* o = Object::Create(name, parent);
  auto* rt = RectTransform::Require(o);
  rt->SetSizeDelta(size);
  rt->SetAnchoredPosition(pos);
  auto* t = o->AddComponent<Text>();
  t->fontSize = fontSize;
  t->color = Color{0.12f, 0.12f, 0.16f, 1};
  t->alignment = anchor;
  return t;
}

}  // namespace

DesktopOverlay* DesktopOverlay::Open(const std::string& name, const std::string& title, const std::string& body) {
  Object* root = Object::Create(name);
  auto* canvas = root->AddComponent<Canvas>();
  // Each new panel above the ones already open.
  static int opened = 0;
  // The order runs from 30000 to 30999 and then starts again at 30000, so it stays within a fixed
  // band however many panels are opened. The counter is shared by all panels.
  canvas->sortOrder = kSortOrder + (opened++ % 1000);
  Object::KeepAcrossLoads(root);

  Object* shade = Object::Create("Shade", root);
  auto* srt = RectTransform::Require(shade);
  // Anchors at opposite corners with a zero size delta make the shade cover the whole canvas at
  // any screen size.
  srt->SetAnchors({0, 0}, {1, 1});
  srt->SetSizeDelta({0, 0});
  srt->SetAnchoredPosition({0, 0});
  shade->AddComponent<Image>()->color = Color{0, 0, 0, 0.6f};

  Object* panel = Object::Create("Panel", root);
  auto* prt = RectTransform::Require(panel);
  prt->SetSizeDelta({kPanelWidth, kPanelHeight});
  prt->SetAnchoredPosition({0, 0});
  panel->AddComponent<Image>()->color = Color{0.97f, 0.96f, 0.92f, 1};

  auto* overlay = root->AddComponent<DesktopOverlay>();
  overlay->panel_ = panel;
  overlay->title_ = AddLabel(panel, "Title", {0, kPanelHeight / 2 - 90}, {kPanelWidth - 60, 120}, 56,
                             TextAnchor::MiddleCenter);
  overlay->body_ = AddLabel(panel, "Body", {0, 20}, {kPanelWidth - 80, kPanelHeight - 400}, 40,
                            TextAnchor::MiddleCenter);
  // The labels must be assigned before this, as SetTitle and SetBody write through title_ and
  // body_ and do nothing while those are empty.
  overlay->SetTitle(title);
  overlay->SetBody(body);
  return overlay;
}

// Only the start of the hold is requested here; Close makes no call of its own to end it, as the
// hold is tied to this overlay.
void DesktopOverlay::PauseGameWhileOpen() { World::Current().HoldPause(this); }

void DesktopOverlay::SetTitle(const std::string& title) {
  if (Text* t = title_.get()) t->text = title;
}

void DesktopOverlay::SetBody(const std::string& body) {
  if (Text* t = body_.get()) t->text = body;
}

void DesktopOverlay::SetProgress(float amount) {
  // The track and bar are built on the first call and found through progress_ afterwards. A panel
  // that never reports progress has no bar.
  if (!progress_) {
    Object* panel = panel_.get();
    if (!panel) return;
    Object* track = Object::Create("ProgressTrack", panel);
    auto* trt = RectTransform::Require(track);
    trt->SetSizeDelta({kPanelWidth - 160, 36});
    trt->SetAnchoredPosition({0, -kPanelHeight / 2 + kButtonHeight + 150});
    track->AddComponent<Image>()->color = Color{0.8f, 0.78f, 0.74f, 1};
    Object* bar = Object::Create("Progress", track);
    auto* brt = RectTransform::Require(bar);
    // The bar spans its whole track; how much of it is seen comes from fillAmount alone, so its
    // size never changes.
    brt->SetAnchors({0, 0}, {1, 1});
    brt->SetSizeDelta({0, 0});
    brt->SetAnchoredPosition({0, 0});
    auto* img = bar->AddComponent<Image>();
    img->color = Color{0.98f, 0.6f, 0.15f, 1};
    img->type = ImageType::Filled;
    img->fillMethod = FillMethod::Horizontal;
    img->fillOrigin = Image::kOriginLeft;
    progress_ = img;
  }
  // Amounts outside the range are clamped: 1.3 shows a full bar and -0.2 an empty one.
  if (Image* img = progress_.get()) img->fillAmount = Mathf::Clamp01(amount);
}

Button* DesktopOverlay::AddButton(const std::string& label, std::function<void()> onClick) {
  Object* panel = panel_.get();
  if (!panel) return nullptr;
  // The name carries the index, and button() finds the button again by that same name, so the two
  // must be changed together.
  Object* o = Object::Create("Button" + std::to_string(buttons_), panel);
  auto* rt = RectTransform::Require(o);
  float width = 360;
  rt->SetSizeDelta({width, kButtonHeight});
  // Buttons line up from the centre outwards: one in the middle, two side by side.
  float x = buttons_ == 0 ? 0.0f : (buttons_ % 2 == 1 ? -1.0f : 1.0f) * (width / 2 + 20);
  // A lone button sits at x = 0. When the second arrives, the first moves to 360 / 2 + 20 = 200
  // and the new one goes to -200, which leaves a gap of 40 between them. The later button is thus
  // on the left.
  if (buttons_ == 1)
    if (Button* first = button(0)) RectTransform::Require(first->gameObject())->SetAnchoredPositionX(width / 2 + 20);
  // From the panel's centre this is -450 + 65 + 50 = -335, so the button's lower edge is 50 above
  // the panel's.
  rt->SetAnchoredPosition({x, -kPanelHeight / 2 + kButtonHeight / 2 + 50});
  o->AddComponent<Image>()->color = Color{0.98f, 0.6f, 0.15f, 1};
  auto* b = o->AddComponent<Button>();
  b->onClick.AddListener(std::move(onClick));
  Text* t = AddLabel(o, "Label", {0, 0}, {width, kButtonHeight}, 48, TextAnchor::MiddleCenter);
  t->text = label;
  t->color = Color::white();
  ++buttons_;
  return b;
}

Button* DesktopOverlay::button(int index) const {
  Object* panel = panel_.get();
  if (!panel) return nullptr;
  Object* o = panel->FindChild("Button" + std::to_string(index));
  return o ? o->GetComponent<Button>() : nullptr;
}

void DesktopOverlay::Close() {
  // The object is only marked for destruction, so a second call can still arrive in the same
  // frame; the flag makes it do nothing.
  if (closing_) return;
  closing_ = true;
  Object::Destroy(gameObject());
}

void DesktopOverlay::OnUpdate() {
  if (closing_) return;
  // Escape closes nothing by itself: the handler has to call Close, and without a handler the key
  // is ignored.
  if (Input::GetKeyDown(Key::Escape) && onEscape) {
    // A copy is called, so the running function stays alive even if the handler replaces onEscape.
    auto escape = onEscape;
    escape();
    // The Escape handler may have closed the panel, and onUpdate must not run after that.
    if (closing_) return;
  }
  if (onUpdate) {
    auto update = onUpdate;  // the callback may close the panel
    // Unscaled time keeps a video or countdown moving at its normal rate when the game's time
    // scale is changed.
    update(World::Current().unscaledDeltaTime());
  }
}

}  // namespace vandrel
