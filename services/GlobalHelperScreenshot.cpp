/*
 * Captures the screen to a picture file and shares it with a text through an Android send intent.
 * The capture task asks for the picture and looks for the file frame by frame; if sharing was
 * requested it starts the share task, which fills in what is missing and builds the intent. The
 * request value decides both the file used and whether sharing follows.
 */
#include <optional>
#include <string>

#include "platform/core/Application.h"
#include "platform/core/Files.h"
#include "platform/core/Time.h"
#include "platform/render/ScreenCapture.h"
#include "platform/services/PlatformServices.h"
#include "services/GlobalGameHelper.h"
#include "services/GlobalHelper.h"
#include "services/ScreenshotRequest.h"

namespace vandrel {

namespace {

constexpr double kCaptureWaitSeconds = 5.0;

std::string EditorShotPath(int number) {
  return Application::dataPath() + "/../ScreenShot_" + std::to_string(number) + ".png";
}

std::string DefaultShotPath() {
  if (Application::isEditor()) return EditorShotPath(0);
  return Application::persistentDataPath() + "/" + GlobalHelper::screenshotFileName;
}

}  // namespace

Task GlobalHelper::CaptureScreenshot() {
  // A negative request means no capture at all.
  if (screenshotRequest() < 0) co_return;
  std::string name = screenshotFileName;
  // The capture call gets the bare name while the wait below looks for this full path, so both
  // must lead to the same file.
  std::string path = Application::persistentDataPath() + "/" + screenshotFileName;
  if (screenshotRequest() == ScreenshotRequest::EditorNumbered) {
    // Incremented before use, so numbered shots start at 1 and never take number 0, the plain
    // editor shot that is replaced each time.
    name = path = EditorShotPath(++editorShotCounter());
  } else if (Application::isEditor()) {
    name = path = EditorShotPath(0);
  }
  // A picture left from an earlier capture must never be shared as this one.
  if (Files::Exists(path)) (void)Files::Remove(path);
  (void)ScreenCapture::CaptureToFile(name);
  const double askedAt = Time::timeAsDouble();
  for (;;) {
    if (Files::Exists(path)) {
      if (screenshotRequest() == ScreenshotRequest::CaptureAndShare) {
        if (GlobalHelper* helper = instance.get()) helper->StartTask(ShareNextFrame(std::nullopt, std::nullopt));
      }
      screenshotRequest() = ScreenshotRequest::None;
      co_return;
    }
    // After five seconds without a file the task gives up: nothing is shared and the request keeps
    // its value.
    if (Time::timeAsDouble() - askedAt > kCaptureWaitSeconds) co_return;
    co_await NextFrame();
  }
}

// The arguments are taken by value because the task goes on after its caller has moved on.
Task GlobalHelper::ShareNextFrame(std::optional<std::string> text, std::optional<std::string> imagePath) {
  co_await NextFrame();
  // Falls back to the file an unnumbered capture writes, which is how the capture task can start
  // this with no arguments and still share its own picture.
  if (!imagePath || imagePath->empty()) imagePath = DefaultShotPath();
  if (!text) text = GlobalGameHelper::GetGameTitle() + " " + GlobalGameHelper::GetStoreUrl(0);
  ShareViaIntent(*text, imagePath, std::string(), std::string());
}

void GlobalHelper::ShareViaIntent(const std::string& text, const std::optional<std::string>& imagePath,
                                  const std::optional<std::string>& /*subject*/,
                                  const std::optional<std::string>& chooserTitle) {
  if (Application::isEditor()) return;
  AndroidBridge& android = PlatformServices::Android();
  AndroidClass intentClass = android.Class("android.content.Intent");
  AndroidObject intent = android.New("android.content.Intent");
  intent.CallObject("setAction", intentClass.GetStaticString("ACTION_SEND"));
  // The type follows the content: a picture goes as a stream with an image type, otherwise the
  // type is plain text. The text is added in both cases.
  if (imagePath && !imagePath->empty()) {
    AndroidObject uri = android.Class("android.net.Uri").CallStaticObject("parse", "file://" + *imagePath);
    intent.CallObject("putExtra", intentClass.GetStaticString("EXTRA_STREAM"), uri);
    intent.CallObject("setType", "image/png");
  } else {
    intent.CallObject("setType", "text/plain");
  }
  intent.CallObject("putExtra", intentClass.GetStaticString("EXTRA_TEXT"), text);
  AndroidObject chooser = intentClass.CallStaticObject("createChooser", intent, chooserTitle);
  android.CurrentActivity().Call("startActivity", chooser);
}

}  // namespace vandrel
