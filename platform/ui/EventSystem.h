#pragma once

#include <memory>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/DragInput.h"
#include "platform/ui/InputField.h"
#include "platform/ui/UiLayout.h"

namespace vandrel {

class Object;
class TextMeasurer;

// What lies under a point of the canvas: the topmost element that catches the pointer, and the
// button or input field that takes its presses (the nearest one at or above it), if any.
struct UiHit {
  Ref<Object> object;
  Ref<Button> button;
  Ref<InputField> field;
  [[nodiscard]] bool any() const { return static_cast<bool>(object); }
};

// The interface's engine module: at the interface-events stage of each frame it updates the drag,
// feeds the focused input field, and turns pointer presses and releases into clicks and focus. It
// reads the input without consuming it; the game sees the same pointer.
//
// Elements that catch the pointer: images and labels with raycastTarget, and enabled buttons and
// input fields (by their own rectangle). The last drawn one under the point is hit; a press goes to
// the nearest enabled button or field at or above it. A click needs the press and the release to find
// the same interactable button (or field). Inactive objects, disabled components, elements scaled to
// nothing and points outside a rectangle mask are not hit.
class EventSystem final : public WorldModule {
 public:
  explicit EventSystem(World& world);
  void RunStage(FrameStage stage) override;
  void Shutdown() override;

  [[nodiscard]] static EventSystem& Current();

  [[nodiscard]] UiHit RaycastCanvas(Vector2 canvasPoint);
  [[nodiscard]] UiHit RaycastScreen(Vector2 screenPixels);

  [[nodiscard]] InputField* focusedField() const { return focused_.get(); }
  // Gives the field the focus (ending the edit of another one first).
  void Focus(InputField* field);
  // Ends the focused field's edit: it loses the focus, then its end-of-edit listeners run.
  void EndEdit();
  // Drops the focus without an end-of-edit call.
  void DropFocus();

  [[nodiscard]] const DragInput& drag() const noexcept { return drag_; }
  // The button or field the current press went to (none when the pointer is up).
  [[nodiscard]] UiHit pressed() const { return pressed_; }
  // Whether the latest press of the pointer belongs to the interface: it began on an interactable
  // button or field, or while the game was paused behind a platform screen. The answer is fixed when
  // the press is first looked at (by this or by the click handling), so game code that reads the
  // pointer in a fixed step, before the frame's clicks, agrees with the click that follows.
  [[nodiscard]] bool PressTakenByInterface();

  // Glyph metrics for drawing labels; the default ones unless a backend set its own.
  void SetTextMeasurer(std::shared_ptr<const TextMeasurer> measurer) { measurer_ = std::move(measurer); }
  [[nodiscard]] const TextMeasurer& textMeasurer() const;

  // A fresh layout of every active canvas (the same one hit testing uses).
  [[nodiscard]] const std::vector<UiNode>& Layout();

 private:
  [[nodiscard]] UiHit HitIn(const std::vector<UiNode>& nodes, Vector2 p) const;
  // The hit of the latest press, resolved once per press.
  const UiHit& LatestPressHit();
  void HandlePress();
  void HandleRelease(Vector2 screen);
  void FeedFocused();

  World& world_;
  DragInput drag_;
  UiHit pressed_;
  UiHit latestPressHit_;
  std::uint64_t latestPress_ = 0;
  bool latestPressTaken_ = false;
  Ref<InputField> focused_;
  std::shared_ptr<const TextMeasurer> measurer_;
  std::vector<UiNode> nodes_;
};

}  // namespace vandrel
