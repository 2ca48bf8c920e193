/*
 * Starts a capture task after each rendered frame while a request of zero or above is pending; in
 * the editor, keypad 1 files such a request.
 */
#include "services/ScreenShot.h"

#include "platform/core/Application.h"
#include "platform/core/Input.h"
#include "services/GlobalHelper.h"
#include "services/ScreenshotRequest.h"

namespace vandrel {

void ScreenShot::OnAfterRender() {
  if (GlobalHelper::screenshotRequest() >= 0) StartTask(GlobalHelper::CaptureScreenshot());
}

void ScreenShot::OnUpdate() {
  if (Application::isEditor() && Input::GetKeyDown(Key::Keypad1))
    GlobalHelper::screenshotRequest() = ScreenshotRequest::EditorNumbered;
}

}  // namespace vandrel
