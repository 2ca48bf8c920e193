#include <gtest/gtest.h>

#include "SdlRenderFixture.h"
#include "platform/core/Application.h"
#include "platform/core/Files.h"
#include "platform/core/Object.h"
#include "platform/desktop/DesktopAndroidBridge.h"
#include "platform/desktop/DesktopServices.h"
#include "platform/render/Camera.h"
#include "platform/services/PlatformServices.h"
#include "platform/services/fakes/FakeUrlOpener.h"
#include "services/GlobalGameHelper.h"
#include "services/GlobalHelper.h"
#include "services/ScreenShot.h"
#include "services/ScreenshotRequest.h"

namespace vandrel::test {
namespace {

// The share button's request, drawn by the SDL renderer and handed to the simulated phone: the picture
// the renderer wrote is the one that lands in the share folder, with the title and the store link.
class DesktopShareTest : public SdlRenderFixture {};

TEST_F(DesktopShareTest, ACapturedScreenIsSharedIntoTheDataFolder) {
  DesktopServices::Install(world(), std::make_shared<FakeUrlOpener>());
  Object::Create("GlobalHelper")->AddComponent<GlobalHelper>();
  AddCamera(Color{0.2f, 0.5f, 0.8f, 1})->gameObject()->AddComponent<ScreenShot>();
  AddImage(100, 100, 400, 400, Color{1, 0.8f, 0.1f, 1});
  Step();
  GlobalHelper::screenshotRequest() = ScreenshotRequest::CaptureAndShare;
  Step(6);
  EXPECT_EQ(GlobalHelper::screenshotRequest(), ScreenshotRequest::None);
  auto& bridge = dynamic_cast<DesktopAndroidBridge&>(world().GetModule<PlatformServices>().android());
  ASSERT_EQ(bridge.shares().size(), 1u);
  const auto& share = bridge.shares()[0];
  EXPECT_EQ(share.type, "image/png");
  EXPECT_EQ(Files::ReadText(share.textFile),
            std::optional<std::string>(GlobalGameHelper::GetGameTitle() + " " + GlobalGameHelper::GetStoreUrl(0) + "\n"));
  auto picture = Files::ReadBytes(Files::Join(Application::persistentDataPath(), "ScreenShot.png"));
  ASSERT_TRUE(picture);
  ASSERT_GT(picture->size(), 8u);
  EXPECT_EQ((std::vector<std::uint8_t>(picture->begin(), picture->begin() + 4)),
            (std::vector<std::uint8_t>{0x89, 'P', 'N', 'G'}));
  EXPECT_EQ(Files::ReadBytes(share.pictureFile), picture);
  Step(3);
  EXPECT_EQ(bridge.shares().size(), 1u);  // shared once
}

}  // namespace
}  // namespace vandrel::test
