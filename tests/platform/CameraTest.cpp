/*
 * Checks how the main camera is chosen, how points map between world and screen, and how rendered
 * pixels reach a file or a caller. The capture test installs a NullRenderBackend whose image
 * writer only records paths, so nothing is written to disk. A capture is requested first and
 * handed to the writer when the frame is stepped, whereas ReadPixels answers at once from the
 * active texture, or from the screen if none is set.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Object.h"
#include "platform/render/Camera.h"
#include "platform/render/NullRenderBackend.h"
#include "platform/render/RenderModule.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/ScreenCapture.h"
#include "support/WorldFixture.h"

namespace vandrel {
namespace {

class CameraTest : public test::WorldFixture {
 protected:
  Camera* MakeCamera(const std::string& name) { return Object::Create(name)->AddComponent<Camera>(); }
};

TEST_F(CameraTest, MainCameraIsTheOneNamedSoElseTheFirstEnabled) {
  EXPECT_EQ(Camera::main(), nullptr);
  // Created before the camera named MainCamera, so the name has to win over the order of creation.
  Camera* first = MakeCamera("Rig");
  Camera* main = MakeCamera("MainCamera");
  EXPECT_EQ(Camera::main(), main);
  main->gameObject()->SetActive(false);
  EXPECT_EQ(Camera::main(), first);
  first->SetEnabled(false);
  EXPECT_EQ(Camera::main(), nullptr);
}

TEST_F(CameraTest, PixelSizeAndProjectionRoundTrip) {
  Camera* cam = MakeCamera("MainCamera");
  EXPECT_EQ(cam->pixelWidth(), 540);
  EXPECT_EQ(cam->pixelHeight(), 960);
  cam->transform()->SetPosition({1, 2, -10});
  cam->transform()->SetRotation(Quaternion::Euler(10, 20, 0));
  const Vector3 points[] = {{0, 0, 0}, {3, -1, 5}, {-2, 4, 20}};
  for (const Vector3& p : points) {
    Vector3 s = cam->WorldToScreenPoint(p);
    EXPECT_EQ(cam->ScreenToWorldPoint(s), p);
  }
  // The point straight ahead lands in the middle of the screen.
  Vector3 ahead = cam->transform()->position() + cam->transform()->rotation() * Vector3{0, 0, 7};
  // The middle of a 540 by 960 screen is (270, 480), and z carries the distance ahead of the
  // camera, here 7.
  Vector3 s = cam->WorldToScreenPoint(ahead);
  EXPECT_NEAR(s.x, 270, 1e-3f);
  EXPECT_NEAR(s.y, 480, 1e-3f);
  EXPECT_NEAR(s.z, 7, 1e-4f);

  // With a target texture, the pixel size comes from the texture instead of the screen: 64 / 32
  // gives an aspect of 2.
  cam->targetTexture = std::make_shared<RenderTexture>(64, 32);
  EXPECT_EQ(cam->pixelWidth(), 64);
  EXPECT_FLOAT_EQ(cam->aspect(), 2.0f);
}

TEST_F(CameraTest, CaptureIsWrittenAtTheEndOfTheFrameAndReadPixelsSeesTheScreen) {
  auto& render = world().GetModule<RenderModule>();
  auto backend = std::make_unique<NullRenderBackend>();
  std::vector<std::string> written;
  // Set before the backend is moved into the render module, since the local pointer is empty after
  // that. The result tells whether the image counts as written.
  backend->SetImageWriter([&](const std::string& path, const PixelImage& image) {
    written.push_back(path);
    return !image.empty();
  });
  render.SetBackend(std::move(backend));
  Camera* cam = MakeCamera("MainCamera");
  cam->backgroundColor = Color::FromBytes(10, 20, 30);

  // True means only that the request was accepted; the path is recorded during Step.
  EXPECT_TRUE(ScreenCapture::CaptureToFile("ScreenShot.png"));
  EXPECT_TRUE(written.empty());  // never within the call
  Step();
  ASSERT_EQ(written.size(), 1u);
  EXPECT_EQ(written[0], ScreenCapture::ResolvePath("ScreenShot.png"));
  EXPECT_EQ(written[0].front(), '/');

  auto pixels = render.ReadPixels({0, 0, 4, 2});
  ASSERT_TRUE(pixels.has_value());
  EXPECT_EQ(pixels->width, 4);
  EXPECT_EQ(pixels->GetPixel(1, 1), Color::FromBytes(10, 20, 30));

  // Into a texture: ReadPixels reads the active texture instead of the screen.
  auto texture = std::make_shared<RenderTexture>(8, 8);
  cam->targetTexture = texture;
  // A colour other than the one on screen, so the read below shows which of the two was used.
  cam->backgroundColor = Color::red();
  cam->Render();
  render.SetActiveTexture(texture);
  EXPECT_EQ(render.ReadPixels({0, 0, 8, 8})->GetPixel(7, 7), Color::red());
  render.SetActiveTexture(nullptr);
}

TEST_F(CameraTest, WithoutARendererCapturesFailAndSaySo) {
  test::LogCapture logs;
  EXPECT_FALSE(ScreenCapture::CaptureToFile("ScreenShot.png"));
  // Failure is an empty optional, not an image without pixels.
  EXPECT_FALSE(world().GetModule<RenderModule>().ReadPixels({0, 0, 1, 1}).has_value());
  EXPECT_TRUE(logs.Contains("no renderer"));
}

}  // namespace
}  // namespace vandrel
