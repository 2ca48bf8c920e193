/*
 * Shows the one-button message popup and turns world points into canvas positions, filling in
 * fallbacks for arguments the caller leaves out.
 */
#include <optional>
#include <string>

#include "platform/render/Camera.h"
#include "platform/services/PlatformServices.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "services/GlobalHelper.h"

namespace vandrel {

void GlobalHelper::ShowMessagePopup(const std::string& message, const std::optional<std::string>& title,
                                    const std::optional<std::string>& buttonLabel, int /*flag*/) {
  std::string label = "O.O";
  // A label that was given wins, even an empty one. The literal above remains only when no helper
  // is registered.
  if (buttonLabel) {
    label = *buttonLabel;
  } else if (const GlobalHelper* helper = instance.get()) {
    label = helper->defaultPopupButtonLabel;
  }
  // The popup only informs: closing it either way changes nothing in the game.
  PlatformServices::Popup().Show(
      title.value_or(std::string()), message, label, [] {}, [] {});
}

void GlobalHelper::ShowMessage(const std::string& message) { ShowMessagePopup(message, std::nullopt, std::nullopt, 0); }

Vector2 GlobalHelper::WorldToCanvasPosition(const Canvas* canvas, Vector3 worldPosition, const RectTransform* rect,
                                            const Camera* camera) {
  if (!camera) camera = Camera::main();
  if (!rect && canvas) rect = canvas->GetComponent<RectTransform>();
  // Zero is also a valid position, the pivot itself, so a caller cannot tell the two cases apart.
  if (!camera || !rect) return Vector2::zero();
  const Vector3 viewport = camera->WorldToViewportPoint(worldPosition);
  const Rect area = rect->rect();
  const Vector2 pivot = rect->pivot();
  // The result is measured from the pivot: a width of 800, a pivot of 0.5 and a viewport x of 0.75
  // give 600 - 400 = 200.
  return {viewport.x * area.width - area.width * pivot.x, viewport.y * area.height - area.height * pivot.y};
}

}  // namespace vandrel
