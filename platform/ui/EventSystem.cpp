/*
 * Turns the frame's pointer and key input into clicks, focus changes and text edits. A press is
 * resolved to a button or field and remembered in pressed_; the release is tested against a fresh
 * layout and acts only if it finds the same element. Listeners run in the middle of this work and
 * may change the interface, so state is cleared or copied before they are called and references
 * are read again afterwards.
 */
#include "platform/ui/EventSystem.h"

#include <string>

#include "platform/core/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextMeasurer.h"

namespace vandrel {

namespace {
// Takes the world as a parameter so that the module measures by its own world, not the current
// one.
float UnitsPerPixel(const World& world) {
  int w = world.settings().screenWidth;
  return w > 0 ? Canvas::kReferenceWidth / static_cast<float>(w) : 1.0f;
}

// Asks for enabled, not interactable, so a greyed-out button still blocks what lies beneath it.
bool CatchesPointer(const UiNode& n) {
  return (n.image && n.image->enabled() && n.image->raycastTarget) ||
         (n.text && n.text->enabled() && n.text->raycastTarget) || (n.button && n.button->enabled()) ||
         (n.field && n.field->enabled());
}
}  // namespace

EventSystem::EventSystem(World& world) : world_(world) { world.AddStageHandler(FrameStage::InterfaceEvents, this); }

EventSystem& EventSystem::Current() { return World::Current().GetModule<EventSystem>(); }

void EventSystem::Shutdown() {
  pressed_ = {};
  focused_ = nullptr;
  nodes_.clear();
}

const TextMeasurer& EventSystem::textMeasurer() const { return measurer_ ? *measurer_ : TextMeasurer::Default(); }

const std::vector<UiNode>& EventSystem::Layout() {
  // Refills the shared nodes_, so a list returned earlier changes with the next Layout or raycast.
  UiLayout::Collect(world_, nodes_);
  return nodes_;
}

UiHit EventSystem::HitIn(const std::vector<UiNode>& nodes, Vector2 p) const {
  // Goes backwards because later nodes are drawn on top.
  for (std::size_t i = nodes.size(); i-- > 0;) {
    const UiNode& n = nodes[i];
    if (!n.placeable || (n.clipped && !n.clip.Contains(p)) || !CatchesPointer(n)) continue;
    // The point is taken into the element's own space, so rotated and scaled elements are tested
    // exactly.
    if (!n.localRect.Contains(n.toCanvas.inverse().Apply(p))) continue;
    UiHit hit;
    hit.object = n.object;
    // Climbs from the hit element itself to the nearest enabled button or field and stops there,
    // so at most one of the two is set. With neither, the hit still carries the object.
    for (int k = static_cast<int>(i); k >= 0; k = nodes[static_cast<std::size_t>(k)].parent) {
      const UiNode& h = nodes[static_cast<std::size_t>(k)];
      if (h.button && h.button->enabled()) {
        hit.button = h.button;
        break;
      }
      if (h.field && h.field->enabled()) {
        hit.field = h.field;
        break;
      }
    }
    return hit;
  }
  return {};
}

UiHit EventSystem::RaycastCanvas(Vector2 canvasPoint) { return HitIn(Layout(), canvasPoint); }

UiHit EventSystem::RaycastScreen(Vector2 screenPixels) {
  return RaycastCanvas(screenPixels * UnitsPerPixel(world_));
}

void EventSystem::Focus(InputField* field) {
  if (!field || field == focused_.get()) return;
  if (focused_) EndEdit();
  focused_ = field;
  field->focused_ = true;
}

void EventSystem::EndEdit() {
  InputField* field = focused_.get();
  // The focus is dropped before the listeners run, so they see the edit as finished and may focus
  // another field.
  focused_ = nullptr;
  if (!field) return;
  field->focused_ = false;
  // The copy keeps the text intact even if a listener edits or destroys the field.
  std::string text = field->text();
  field->onEndEdit.Invoke(text);
}

void EventSystem::DropFocus() {
  if (InputField* field = focused_.get()) field->focused_ = false;
  focused_ = nullptr;
}

void EventSystem::FeedFocused() {
  InputField* field = focused_.get();
  if (!field) return;
  if (!field->IsInteractable()) {
    DropFocus();
    return;
  }
  const InputState& in = world_.input();
  if (!in.typedText().empty()) field->AppendTyped(in.typedText());
  // A listener may have destroyed or hidden the field.
  if ((field = focused_.get()) && in.keyDown(Key::Backspace)) field->Backspace();
  if (focused_ && in.keyDown(Key::Return)) EndEdit();
}

const UiHit& EventSystem::LatestPressHit() {
  const InputState& in = world_.input();
  // The press count identifies a press, so its hit and owner are worked out once, and later layout
  // changes don't alter them.
  if (latestPress_ != in.pressCount()) {
    latestPress_ = in.pressCount();
    latestPressHit_ = RaycastScreen(in.pressPosition());
    const Button* b = latestPressHit_.button.get();
    const InputField* f = latestPressHit_.field.get();
    latestPressTaken_ = world_.gamePaused() || (b && b->IsInteractable()) || (f && f->IsInteractable());
  }
  return latestPressHit_;
}

bool EventSystem::PressTakenByInterface() {
  (void)LatestPressHit();
  return latestPressTaken_;
}

void EventSystem::HandlePress() {
  UiHit hit = LatestPressHit();
  // A press anywhere but on the focused field ends its edit.
  if (focused_ && hit.field.get() != focused_.get()) EndEdit();
  pressed_ = {};
  if (hit.button && hit.button->IsInteractable()) pressed_ = hit;
  if (hit.field && hit.field->IsInteractable()) pressed_ = hit;
}

void EventSystem::HandleRelease(Vector2 screen) {
  UiHit press = pressed_;
  // Cleared before Click, so listeners find no press pending, and a release that misses the
  // element cancels it.
  pressed_ = {};
  if (!press.button && !press.field) return;
  UiHit hit = RaycastScreen(screen);
  if (Button* b = press.button.get(); b && hit.button.get() == b && b->IsInteractable()) {
    b->Click();
  } else if (InputField* f = press.field.get(); f && hit.field.get() == f && f->IsInteractable()) {
    Focus(f);
  }
}

void EventSystem::RunStage(FrameStage stage) {
  if (stage != FrameStage::InterfaceEvents) return;
  const InputState& in = world_.input();
  drag_.Update(in, UnitsPerPixel(world_));
  // Runs before the pointer handling, so typed text goes to the field that had the focus when the
  // frame's events began.
  FeedFocused();
  bool down = in.pointerDown(), up = in.pointerUp();
  if (down && up && in.pointerHeld()) {
    // Released, then pressed again within the frame: the release ends the earlier press.
    HandleRelease(in.pointerPosition());
    HandlePress();
    return;
  }
  // A press and release within one frame, with the pointer now up, run in this order and still
  // make a click.
  if (down) HandlePress();
  if (up) HandleRelease(in.pointerPosition());
}

}  // namespace vandrel
