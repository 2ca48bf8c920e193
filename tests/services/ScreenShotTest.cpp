/*
 * Runs the screenshot feature frame by frame, with a null render backend in place of the screen
 * and a fake Android bridge in place of the phone. A test sets the request held by GlobalHelper,
 * steps the world, and then looks at the paths handed to the image writer and at the recorded
 * bridge calls. Whether the picture file exists on disk decides when a capture counts as finished,
 * so the tests control that file directly. The same setup runs once as Android, where pictures are
 * shared, and once as the editor, where they are only numbered.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Application.h"
#include "platform/core/Files.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/NullRenderBackend.h"
#include "platform/render/RenderModule.h"
#include "platform/services/PlatformServices.h"
#include "platform/services/fakes/FakeAndroidBridge.h"
#include "services/GlobalGameHelper.h"
#include "services/GlobalHelper.h"
#include "services/ScreenShot.h"
#include "services/ScreenshotRequest.h"
#include "support/WorldFixture.h"

namespace vandrel {
namespace {

class ScreenShotTest : public test::WorldFixture {
 protected:
  // The settings are written before Restart so that the world under test comes up with them, and
  // the modules are fetched only after it. The platform is a constructor argument because all of
  // this has run before the body of a derived constructor starts.
  explicit ScreenShotTest(RuntimePlatform platform = RuntimePlatform::Android) {
    settings().platform = platform;
    settings().dataPath = dataDir_.File("assets");
    Restart();
    EXPECT_TRUE(Files::CreateDirectories(settings().dataPath));
    EXPECT_TRUE(Files::CreateDirectories(settings().persistentDataPath));
    android = std::make_shared<FakeAndroidBridge>();
    world().GetModule<PlatformServices>().SetAndroid(android);
    auto backend = std::make_unique<NullRenderBackend>();
    // With lateWrites the writer reports success but makes no file, which imitates a picture that
    // reaches the disk some frames later. Otherwise the file exists as soon as the writer returns.
    backend->SetImageWriter([this](const std::string& path, const PixelImage&) {
      captures.push_back(path);
      return lateWrites || Files::WriteText(path, "picture");
    });
    world().GetModule<RenderModule>().SetBackend(std::move(backend));
    Object::Create("GlobalHelper")->AddComponent<GlobalHelper>();
    Object* camera = Object::Create("MainCamera");
    camera->AddComponent<Camera>();
    camera->AddComponent<ScreenShot>();
    // One frame passes before a test sets its request, so the new components are already running
    // by then.
    Step();
    shot = Files::Join(Application::persistentDataPath(), "ScreenShot.png");
  }
  // Counts launches, not bridge calls: one share makes many calls, but only one of them starts an
  // activity.
  [[nodiscard]] int Shares() const {
    int n = 0;
    for (const auto& line : android->Transcript())
      if (line.find("startActivity") != std::string::npos) ++n;
    return n;
  }
  // Captures written so far and those still waiting to be written.
  [[nodiscard]] int Asked() {
    // A capture moves from the pending count to the list when it is written, so the sum stays the
    // same whether or not that has happened yet.
    return static_cast<int>(captures.size()) + world().GetModule<RenderModule>().pendingCaptures();
  }
  // Returns the first matching call in full, object number included, or an empty string when no
  // text was sent.
  [[nodiscard]] std::string SharedText() const {
    for (const auto& line : android->Transcript())
      if (line.find("putExtra(\"android.intent.extra.TEXT\"") != std::string::npos) return line;
    return {};
  }

  std::shared_ptr<FakeAndroidBridge> android;
  std::vector<std::string> captures;
  bool lateWrites = false;
  std::string shot;
};

TEST_F(ScreenShotTest, NothingRequestedCapturesNothing) {
  Step(3);
  EXPECT_TRUE(captures.empty());
  EXPECT_EQ(GlobalHelper::screenshotRequest(), ScreenshotRequest::None);
}

TEST_F(ScreenShotTest, PictureOnTimeGivesOneCaptureAndOneShare) {
  GlobalHelper::screenshotRequest() = ScreenshotRequest::CaptureAndShare;
  Step();
  EXPECT_EQ(Asked(), 1);
  Step();  // written before this frame's tasks look for it
  EXPECT_EQ(captures, (std::vector<std::string>{shot}));
  EXPECT_EQ(GlobalHelper::screenshotRequest(), ScreenshotRequest::None);
  EXPECT_EQ(Shares(), 0);  // the share waits one frame
  // More frames than the share needs, so that a second capture or a second share would have time
  // to show up.
  Step(3);
  EXPECT_EQ(captures.size(), 1u);
  EXPECT_EQ(Shares(), 1);
  EXPECT_EQ(SharedText(), "android.content.Intent#1.putExtra(\"android.intent.extra.TEXT\", \"Vandrel " +
                              GlobalGameHelper::GetStoreUrl(0) + "\")");
  EXPECT_NE(std::find(android->Transcript().begin(), android->Transcript().end(),
                      "android.net.Uri.parse(\"file://" + shot + "\")"),
            android->Transcript().end());
}

TEST_F(ScreenShotTest, LatePictureAsksAgainEveryFrameAndSharesOnce) {
  // A picture left from an earlier run would look like the new one being ready, and the old image
  // would be shared at once.
  ASSERT_TRUE(Files::WriteText(shot, "stale"));
  lateWrites = true;
  GlobalHelper::screenshotRequest() = ScreenshotRequest::CaptureAndShare;
  Step();
  EXPECT_FALSE(Files::Exists(shot));  // the stale picture is gone before the capture is asked for
  Step(2);
  // One frame plus two more without a file on disk make three requests.
  EXPECT_EQ(Asked(), 3);  // one more task, and capture, per rendered frame
  EXPECT_EQ(Shares(), 0);
  // The test puts the file there itself, because the writer makes none in this mode. The next
  // frame finds it and clears the request, and the count of captures stops at three.
  ASSERT_TRUE(Files::WriteText(shot, "late"));
  Step();
  EXPECT_EQ(GlobalHelper::screenshotRequest(), ScreenshotRequest::None);
  Step(4);
  EXPECT_EQ(Asked(), 3);
  EXPECT_EQ(Shares(), 1);
  // The content shows that nothing deleted or rewrote the picture after it had been found.
  EXPECT_EQ(Files::ReadText(shot), "late");
}

TEST_F(ScreenShotTest, CaptureOnlyNeverShares) {
  GlobalHelper::screenshotRequest() = ScreenshotRequest::CaptureOnly;
  Step(4);
  EXPECT_EQ(Asked(), 1);
  EXPECT_EQ(GlobalHelper::screenshotRequest(), ScreenshotRequest::None);
  EXPECT_EQ(Shares(), 0);
}

TEST_F(ScreenShotTest, ShareSendsPictureOrTextByPath) {
  // An empty path selects the text-only form. The fixed positions below pin the order of the
  // bridge calls, so a call added to the share shifts them. The picture form makes three calls
  // more, 12 instead of 9.
  GlobalHelper::ShareViaIntent("hello", std::string(), std::nullopt, std::nullopt);
  std::vector<std::string> plain = android->Transcript();
  ASSERT_EQ(plain.size(), 9u);
  EXPECT_EQ(plain[3], "android.content.Intent#1.setType(\"text/plain\")");
  EXPECT_EQ(plain[5], "android.content.Intent#1.putExtra(\"android.intent.extra.TEXT\", \"hello\")");
  EXPECT_EQ(plain[6], "android.content.Intent.createChooser(android.content.Intent#1, null)");
  // Without this the picture calls would follow the nine text calls and the positions would not
  // start from zero.
  android->ClearCalls();
  GlobalHelper::ShareViaIntent("pic", "/x/ScreenShot.png", "", "");
  std::vector<std::string> picture = android->Transcript();
  ASSERT_EQ(picture.size(), 12u);
  EXPECT_EQ(picture[0], "new android.content.Intent()");
  EXPECT_EQ(picture[3], "android.net.Uri.parse(\"file:///x/ScreenShot.png\")");
  EXPECT_NE(picture[5].find("putExtra(\"android.intent.extra.STREAM\", android.net.Uri#"), std::string::npos);
  EXPECT_NE(picture[6].find("setType(\"image/png\")"), std::string::npos);
  EXPECT_NE(picture[11].find("startActivity"), std::string::npos);
}

TEST_F(ScreenShotTest, ShareTaskFillsTheDefaultsAfterOneFrame) {
  // The text is given and the path left out, so the task has to fill in the usual screenshot path.
  // Nothing reaches the bridge before the next frame.
  GlobalHelper::instance->StartTask(GlobalHelper::ShareNextFrame(std::string("invite"), std::nullopt));
  EXPECT_TRUE(android->calls().empty());
  Step();
  EXPECT_EQ(Shares(), 1);
  EXPECT_NE(SharedText().find("\"invite\""), std::string::npos);
  EXPECT_EQ(android->Transcript()[3], "android.net.Uri.parse(\"file://" + shot + "\")");
}

class ScreenShotEditorTest : public ScreenShotTest {
 protected:
  ScreenShotEditorTest() : ScreenShotTest(RuntimePlatform::Editor) {}
};

TEST_F(ScreenShotEditorTest, KeypadOneMakesNumberedPicturesAndNeverShares) {
  // The pictures go beside the data folder, not into it, hence the step up.
  const std::string base = Application::dataPath() + "/../ScreenShot_";
  for (int n = 1; n <= 2; ++n) {
    host().PressKey(Key::Keypad1);
    Step();
    // The key is let go between rounds so that the second press is a new one. Each press raises
    // the counter by one, and the file takes that number.
    host().ReleaseKey(Key::Keypad1);
    Step(2);
    EXPECT_EQ(GlobalHelper::editorShotCounter(), n);
    EXPECT_TRUE(Files::Exists(base + std::to_string(n) + ".png"));
  }
  EXPECT_EQ(Asked(), 2);
  GlobalHelper::screenshotRequest() = ScreenshotRequest::CaptureAndShare;
  Step(4);
  // A request made through the flag gets number 0 and not the next count, and even CaptureAndShare
  // makes no bridge call in the editor.
  EXPECT_EQ(captures.back(), base + "0.png");
  EXPECT_EQ(GlobalHelper::screenshotRequest(), ScreenshotRequest::None);
  EXPECT_TRUE(android->calls().empty());
}

}  // namespace
}  // namespace vandrel
