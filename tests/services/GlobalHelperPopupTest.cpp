/*
 * Drives GlobalHelper's popup calls and its world-to-canvas conversion. The fixture puts a fake
 * popup service into the world's PlatformServices module, the static GlobalHelper calls reach it
 * from there, and the tests read back what it recorded. The conversion test leaves the popup
 * alone: it builds a camera and canvas and compares the result with a viewport point scaled by
 * hand.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/services/PlatformServices.h"
#include "platform/services/fakes/FakePopup.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "services/GlobalHelper.h"
#include "support/WorldFixture.h"

namespace vandrel {
namespace {

class GlobalHelperPopupTest : public test::WorldFixture {
 protected:
  GlobalHelperPopupTest() {
    popup = std::make_shared<FakePopup>();
    world().GetModule<PlatformServices>().SetPopup(popup);
  }
  std::shared_ptr<FakePopup> popup;
};

// A label passed as an empty string stays empty and is not replaced by a default. ShowMessage
// passes no label, so its button reads "O.O" while no helper exists and takes
// defaultPopupButtonLabel once there is one.
TEST_F(GlobalHelperPopupTest, LabelsAndTitlesAsTheCallerGivesThem) {
  GlobalHelper::ShowMessagePopup("no room", std::string("Error"), std::string("OK"), 3);
  GlobalHelper::ShowMessagePopup("empty label", std::string("ERROR"), std::string(), 0);
  GlobalHelper::ShowMessage("without a helper");
  GlobalHelper* helper = Object::Create("GlobalHelper")->AddComponent<GlobalHelper>();
  helper->defaultPopupButtonLabel = "Fine";
  GlobalHelper::ShowMessage("with a helper");
  // Must be an ASSERT: the indexes up to 3 below would run past a shorter list.
  ASSERT_EQ(popup->shown.size(), 4u);
  EXPECT_EQ(popup->shown[0].title, "Error");
  EXPECT_EQ(popup->shown[0].buttonLabel, "OK");
  EXPECT_EQ(popup->shown[0].message, "no room");
  EXPECT_EQ(popup->shown[1].buttonLabel, "");
  EXPECT_EQ(popup->shown[2].title, "");
  EXPECT_EQ(popup->shown[2].buttonLabel, "O.O");
  EXPECT_EQ(popup->shown[3].buttonLabel, "Fine");
}

// Two popups are opened and one press closes one of them, so one stays open. The cached 5 coins
// must come through unchanged.
TEST_F(GlobalHelperPopupTest, ClosingEitherWayChangesNothing) {
  GlobalHelper::coinsCache() = 5;
  GlobalHelper::ShowMessage("a");
  GlobalHelper::ShowMessage("b");
  EXPECT_TRUE(popup->PressButton());
  Step();
  EXPECT_EQ(popup->openCount(), 1u);
  EXPECT_EQ(GlobalHelper::coinsCache(), 5);
}

TEST_F(GlobalHelperPopupTest, WorldToCanvasScalesTheViewportPointByTheRectangle) {
  Object* camObj = Object::Create("MainCamera");
  Camera* camera = camObj->AddComponent<Camera>();
  camObj->transform()->SetPosition({0, 0, -10});
  Object* canvasObj = Object::Create("Canvas");
  auto* canvasRect = canvasObj->AddComponent<RectTransform>();
  canvasRect->SetSizeDelta({1024, 1820});
  Canvas* canvas = canvasObj->AddComponent<Canvas>();
  Object* boxObj = Object::Create("Box");
  auto* box = boxObj->AddComponent<RectTransform>();
  box->SetSizeDelta({200, 100});
  // With pivot (0, 1) the x offset is 0 and the y offset is the full height, which gives the "-
  // 100" in the y check below.
  box->SetPivot({0, 1});

  const Vector3 ahead{0, 0, 0};  // the middle of the view
  const Vector3 v = camera->WorldToViewportPoint(ahead);
  EXPECT_NEAR(v.x, 0.5f, 1e-5f);
  const Vector2 onCanvas = GlobalHelper::WorldToCanvasPosition(canvas, ahead);
  const Rect area = canvasRect->rect();
  // Viewport share times size, minus size times pivot: for a pivot of 0.5 that is 0.5 * 1024 -
  // 1024 * 0.5 = 0.
  EXPECT_NEAR(onCanvas.x, 0.5f * area.width - area.width * canvasRect->pivot().x, 1e-3f);
  EXPECT_NEAR(onCanvas.y, 0.5f * area.height - area.height * canvasRect->pivot().y, 1e-3f);
  const Vector3 side{2, 1, 0};
  const Vector3 sv = camera->WorldToViewportPoint(side);
  const Vector2 inBox = GlobalHelper::WorldToCanvasPosition(canvas, side, box, camera);
  EXPECT_NEAR(inBox.x, sv.x * 200.0f, 1e-3f);
  EXPECT_NEAR(inBox.y, sv.y * 100.0f - 100.0f, 1e-3f);
  // Confirms the point is off centre, so the x check above cannot be met by a conversion that
  // returns the middle.
  EXPECT_GT(sv.x, 0.5f);
}

}  // namespace
}  // namespace vandrel
