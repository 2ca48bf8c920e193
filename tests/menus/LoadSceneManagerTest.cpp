#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "menus/LoadSceneManager.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"
#include "platform/render/NullRenderBackend.h"
#include "platform/render/RenderModule.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"
#include "support/WorldFixture.h"

namespace vandrel {
namespace {

// Nine frames from 0 to 0.9, so the progress climbs by exactly 0.1 a frame.
WorldSettings NineFrameLoads() {
  WorldSettings s;
  s.asyncLoadFrames = 9;
  s.screenWidth = 540;
  s.screenHeight = 960;
  return s;
}

class LoadSceneManagerTest : public test::WorldFixture {
 protected:
  LoadSceneManagerTest() : WorldFixture(NineFrameLoads()) {
    LoadSceneManager::instance = nullptr;
    world().SetFrameTime(0.02);
    world().RegisterScene("MainScene", [this] {
      ++mainBuilds;
      Object::Create("Menu");
    });
    world().RegisterScene("Boot", [this] { BuildBoot(); });
  }

  void BuildBoot() {
    Object* root = Object::Create("Loading");
    RectTransform::Require(root);
    loader = root->AddComponent<LoadSceneManager>();
    if (withPanel) {
      Object* panel = Object::Create("Panel", root);
      RectTransform::Require(panel)->SetSize({1024, 1820});
      loader->loadingPanel = panel;
    }
    loader->percentText = Object::Create("Percent", root)->AddComponent<Text>();
    loader->progressImage = Object::Create("Bar", root)->AddComponent<Image>();
    loader->overlay = Object::Create("Overlay", root);
    spinner = Object::Create("Spinner", root);
    loader->spinners = {spinner, nullptr};
    loader->startScene = startScene;
  }

  void Boot() { world().LoadSceneNow("Boot"); }
  std::string Percent() { return loader->percentText->text; }
  float Fill() { return loader->progressImage->fillAmount; }
  float SpinAngle() { return spinner->transform()->localEulerAngles().z; }

  bool withPanel = true;
  std::string startScene = "MainScene";
  LoadSceneManager* loader = nullptr;
  Ref<Object> spinner;
  int mainBuilds = 0;
};

TEST(LoadSceneManagerPercent, LabelValueForAProgress) {
  struct Case {
    float progress;
    int percent;
  };
  for (const Case& c : {Case{0.0f, -1}, Case{0.005f, 0}, Case{0.5f, 49}, Case{0.1f, 9}, Case{0.9f, 99}, Case{1.0f, 110}}) {
    SCOPED_TRACE(c.progress);
    EXPECT_EQ(LoadSceneManager::DisplayedPercent(c.progress), c.percent);
  }
}

TEST_F(LoadSceneManagerTest, ShowsTheProgressThenLetsTheSceneInAndSlidesThePanelAway) {
  Boot();
  Step();  // start: the load begins and shows its first value
  EXPECT_TRUE(loader->spinning);
  EXPECT_EQ(Percent(), "-1%");
  EXPECT_FLOAT_EQ(Fill(), 0.0f);
  Step(5);
  EXPECT_EQ(Percent(), "49%");
  EXPECT_NEAR(Fill(), 0.5f / 0.9f, 1e-5f);
  EXPECT_EQ(mainBuilds, 0);
  // The load stops at 0.9 with its activation held back; then the screen lets it in.
  ASSERT_TRUE(host().StepUntil([this] { return !loader->spinning; }, 20));
  EXPECT_EQ(Percent(), "100%");
  EXPECT_FLOAT_EQ(Fill(), 1.0f);
  EXPECT_FALSE(loader->spinning);
  EXPECT_FALSE(loader->overlay->activeSelf());
  EXPECT_EQ(loader->loadingPanel.get(), nullptr);
  Step();
  EXPECT_EQ(mainBuilds, 1);
  EXPECT_EQ(world().activeSceneName(), "MainScene");

  // The loading screen outlives the boot scene and its panel slides up by its own height.
  Object* panel = Object::Find("Loading/Panel");
  ASSERT_NE(panel, nullptr);
  StepSeconds(0.9);
  EXPECT_GT(panel->transform()->localPosition().y, 1300.0f);
  EXPECT_LT(panel->transform()->localPosition().y, 1700.0f);  // still on its 1.5 s way up
  StepSeconds(0.7);
  EXPECT_NEAR(panel->transform()->localPosition().y, 1820.0f, 0.5f);
  Ref<Object> panelRef = panel;
  StepSeconds(0.5);
  EXPECT_FALSE(panelRef);
  EXPECT_EQ(LoadSceneManager::instance.get(), loader);
}

TEST_F(LoadSceneManagerTest, ALoadDoneBeforeNinetyPercentEndsTheSameWay) {
  startScene = "NoSuchScene";  // reported done at once, with progress 0
  Boot();
  Step();
  EXPECT_EQ(Percent(), "100%");
  EXPECT_FLOAT_EQ(Fill(), 1.0f);
  EXPECT_FALSE(loader->spinning);
  EXPECT_FALSE(loader->overlay->activeSelf());
  EXPECT_EQ(loader->loadingPanel.get(), nullptr);
}

TEST_F(LoadSceneManagerTest, ASecondLoadingScreenRemovesItselfWhileWaking) {
  Boot();
  Step();
  LoadSceneManager* first = loader;
  Ref<Object> copy = Object::Create("Copy");
  copy->AddComponent<LoadSceneManager>();
  EXPECT_FALSE(copy);
  EXPECT_EQ(LoadSceneManager::instance.get(), first);
  Step(12);
  EXPECT_EQ(mainBuilds, 1);
}

TEST_F(LoadSceneManagerTest, WithoutAPanelTheScreenCaptureSlidesAwayInstead) {
  withPanel = false;
  Boot();
  loader->transform()->SetLocalPosition({100, 50, 0});
  Step(10);
  EXPECT_FLOAT_EQ(SpinAngle(), 0.0f);  // spinners turn only over a panel
  EXPECT_NE(Percent(), "100%");  // the label and the bar are left as they were
  Step(2);
  Object* image = loader->gameObject()->FindChild("LoadScreenImage");
  ASSERT_NE(image, nullptr);
  ASSERT_NE(image->GetComponent<Image>(), nullptr);
  // Parented keeping its own local placement, not its world one.
  EXPECT_FLOAT_EQ(image->transform()->localPosition().x, 0.0f);
  EXPECT_FALSE(loader->spinning);
  EXPECT_FALSE(loader->overlay->activeSelf());
  // The label and the bar keep their last load values.
  EXPECT_NE(Percent(), "100%");
  EXPECT_LT(Fill(), 1.0f);
  Ref<Object> imageRef = image;
  StepSeconds(0.5);
  EXPECT_GT(image->transform()->localPosition().y, 10.0f);
  StepSeconds(0.6);
  EXPECT_FALSE(imageRef);
  EXPECT_EQ(world().activeSceneName(), "MainScene");
}

// The image slides away and goes after a second; the captured screen itself is let go only 3.1 s
// after the capture.
TEST_F(LoadSceneManagerTest, TheCaptureIsKeptUntilThreeSecondsAfterIt) {
  world().GetModule<RenderModule>().SetBackend(std::make_unique<NullRenderBackend>());
  withPanel = false;
  Boot();
  Object* image = nullptr;
  for (int frame = 0; frame < 20 && image == nullptr; ++frame) {
    Step();
    image = loader->gameObject()->FindChild("LoadScreenImage");
  }
  ASSERT_NE(image, nullptr);
  const std::weak_ptr<Sprite> shot = image->GetComponent<Image>()->sprite;
  ASSERT_FALSE(shot.expired());
  ASSERT_TRUE(shot.lock()->hasPixels());
  const Ref<Object> imageRef = image;
  StepSeconds(1.5);
  EXPECT_FALSE(imageRef);
  StepSeconds(1.5);
  EXPECT_FALSE(shot.expired()) << "freed before 3.1 s";
  StepSeconds(0.2);
  EXPECT_TRUE(shot.expired());
}

TEST_F(LoadSceneManagerTest, TheCaptureUsesTheImageTemplateOfTheBuild) {
  world().resources().RegisterTemplate(LoadSceneManager::kSnapshotTemplate, [](Object& root) {
    RectTransform::Require(&root);
    root.AddComponent<Image>();
    Object::Create("Frame", &root);
  });
  withPanel = false;
  Boot();
  Step(12);
  Object* image = nullptr;
  for (int i = 0; i < loader->gameObject()->childCount(); ++i)
    if (loader->gameObject()->GetChild(i)->FindChild("Frame")) image = loader->gameObject()->GetChild(i);
  ASSERT_NE(image, nullptr);
  Ref<Object> imageRef = image;
  StepSeconds(1.1);
  EXPECT_FALSE(imageRef);
}

TEST_F(LoadSceneManagerTest, SnapshotSlidesToTheScreenHeightInLayoutUnits) {
  Object* image = Object::Create("Shot");
  LoadSceneManager::SlideSnapshotAway(image);
  StepSeconds(0.98);
  EXPECT_NEAR(image->transform()->localPosition().y, 960.0f / 540.0f * 1024.0f + 10.0f, 5.0f);
}

// A view of no width has no height in layout units: the snapshot slides a square screen's height.
TEST_F(LoadSceneManagerTest, SnapshotOfAZeroWideViewSlidesASquareScreensHeight) {
  world().settings().screenWidth = 0;
  Object* image = Object::Create("Shot");
  LoadSceneManager::SlideSnapshotAway(image);
  StepSeconds(0.98);
  EXPECT_NEAR(image->transform()->localPosition().y, 1024.0f + 10.0f, 5.0f);
}

TEST_F(LoadSceneManagerTest, SpinnersTurnOnlyWhileLoading) {
  Boot();
  Step();
  Step(4);
  const float turned = SpinAngle();
  EXPECT_NEAR(turned, 4 * 0.02f * 180.0f + 0.02f * 180.0f, 0.5f);  // start frame included
  Step(10);  // the load ends
  const float atEnd = SpinAngle();
  Step(10);
  EXPECT_FLOAT_EQ(SpinAngle(), atEnd);
}

}  // namespace
}  // namespace vandrel
