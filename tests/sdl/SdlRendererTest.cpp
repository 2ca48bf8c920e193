/*
 * Draws small scenes with known colours through the SDL renderer, off screen, and checks single
 * pixels of the result. A test adds a camera for the background, then canvas items or scene
 * objects, and then calls Frame() to draw and read the screen, or Step() when it reads the picture
 * some other way. Canvas tests turn canvas units into pixels with PixelX and PixelYFromTop, while
 * mesh tests count pixels from the screen's middle at (270, 480). GoogleTest builds a new fixture
 * for each test, so no scene carries over to the next.
 */
#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <filesystem>
#include <limits>

#include "SdlRenderFixture.h"
#include "platform/core/Object.h"
#include "platform/render/Camera.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderModule.h"
#include "platform/render/RenderTexture.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/SpriteRenderer.h"
#include "platform/ui/TextMesh.h"
#include "platform/sdl/SdlFontLibrary.h"

namespace vandrel::test {
namespace {

class SdlRendererTest : public SdlRenderFixture {
 protected:
  // The box is centred on `position`: with a depth of 1 at z = 5 its near face lies at z = 4.5.
  // The pixel offsets probed in the mesh tests rest on that nearer distance.
  Object* AddBox(Vector3 position, Vector3 size, Color color) {
    Object* o = Object::Create("Box");
    o->transform()->SetPosition(position);
    o->AddComponent<MeshFilter>()->SetSharedMesh(Mesh::CreateBox(size));
    o->AddComponent<MeshRenderer>()->SetSharedMaterial(std::make_shared<Material>("m", color));
    return o;
  }
  // The strongest channel of a pixel, to tell shaded colours apart.
  static char Hue(Color c) {
    // Strict comparisons make a tie such as black, white or grey give '?', so a pixel with nothing
    // drawn on a black background never passes for a hue.
    if (c.r > c.g && c.r > c.b) return 'r';
    if (c.g > c.r && c.g > c.b) return 'g';
    if (c.b > c.r && c.b > c.g) return 'b';
    return '?';
  }
};

TEST_F(SdlRendererTest, SpriteLandsAtItsPlaceTheRightWayUp) {
  AddCamera(Color::black());
  // 4 x 4 pixels in four blocks, top rows first: red, green / blue, white.
  std::vector<std::uint8_t> px;
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) {
      bool right = x >= 2, bottom = y >= 2;
      Color c = bottom ? (right ? Color::white() : Color::blue()) : (right ? Color::green() : Color::red());
      // Channels run from 0 to 1 and are stored as bytes in r, g, b, a order, 64 bytes for the 16
      // pixels.
      for (float ch : {c.r, c.g, c.b, c.a}) px.push_back(static_cast<std::uint8_t>(ch * 255));
    }
  // A white tint leaves the sprite's own colours as they are. The image covers canvas x 200 to 600
  // and y 400 to 800, so each block of 2 x 2 pixels becomes 200 units square.
  Image* img = AddImage(200, 400, 400, 400, Color::white());
  img->sprite = Sprite::FromPixels("quad", 4, 4, px);
  PixelImage screen = Frame();
  ASSERT_EQ(screen.width, 540);
  ASSERT_EQ(screen.height, 960);
  struct Probe {
    float x, y;
    Color want;
  } probes[] = {{300, 700, Color::red()},  {500, 700, Color::green()}, {300, 500, Color::blue()},
                {500, 500, Color::white()}, {150, 600, Color::black()}, {650, 600, Color::black()},
                {400, 850, Color::black()}, {400, 350, Color::black()}};
  // The first four probes sit in the middle of a block and would show a flipped or mirrored
  // sprite. The last four lie 50 units outside each edge and must show the background.
  for (const Probe& p : probes) {
    Color got = screen.GetPixel(PixelX(p.x), PixelYFromTop(p.y));
    EXPECT_TRUE(Near(got, p.want)) << "at canvas " << p.x << "," << p.y << ": " << got.r << " " << got.g << " "
                                   << got.b;
  }
}

TEST_F(SdlRendererTest, TexturesLostWithTheDeviceAreMadeAgain) {
  AddCamera(Color::black());
  Image* img = AddImage(200, 400, 400, 400, Color::white());
  img->sprite = Sprite::FromPixels("red", 4, 4, std::vector<std::uint8_t>{
      255, 0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255,
      255, 0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255,
      255, 0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255});
  PixelImage before = Frame();
  // The sprite object stays as it is; only the renderer's textures go, so the next frame has to
  // build them again from the sprite's pixels.
  renderer().DropTextures();
  PixelImage after = Frame();
  // Two equally empty frames would also compare equal, so the red pixel shows first that the
  // sprite was drawn at all.
  EXPECT_TRUE(Near(after.GetPixel(PixelX(400), PixelYFromTop(600)), Color::red()));
  EXPECT_EQ(before.rgba, after.rgba);
}

TEST_F(SdlRendererTest, ReadScreenCountsFromTheBottomLeftAndClips) {
  AddCamera(Color::black());
  AddImage(0, 0, 100, 100, Color::red());  // about 52 pixels square at the bottom left
  Step();
  auto corner = renderer().ReadScreen(PixelRect{0, 0, 40, 40});
  ASSERT_TRUE(corner);
  ASSERT_EQ(corner->width, 40);
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 40; ++x) ASSERT_TRUE(Near(corner->GetPixel(x, y), Color::red())) << x << "," << y;
  // Rows 900 to 939 counted from the bottom are near the top of the screen, where nothing is
  // drawn. Counted from the top they would land in the red square, which begins about 52 rows
  // above the bottom edge.
  auto top = renderer().ReadScreen(PixelRect{0, 900, 40, 40});
  ASSERT_TRUE(top);
  EXPECT_TRUE(Near(top->GetPixel(10, 10), Color::black()));
  // Only the part on the 540 x 960 screen comes back: 540 - 500 = 40 columns and 960 - 900 = 60
  // rows.
  auto clipped = renderer().ReadScreen(PixelRect{500, 900, 100, 100});
  ASSERT_TRUE(clipped);
  EXPECT_EQ(clipped->width, 40);
  EXPECT_EQ(clipped->height, 60);
}

TEST_F(SdlRendererTest, HorizontalFillDrawsOnlyItsShare) {
  AddCamera(Color::black());
  Image* img = AddImage(200, 400, 400, 200, Color::green());
  img->type = ImageType::Filled;
  img->fillMethod = FillMethod::Horizontal;
  img->fillOrigin = Image::kOriginLeft;
  // A quarter of 400 units from the left fills x 200 to 300. The probe at 250 is inside and the
  // one at 350 just past the end; the one at 550 would be green if the fill began at the right.
  img->fillAmount = 0.25f;
  PixelImage screen = Frame();
  EXPECT_TRUE(Near(screen.GetPixel(PixelX(250), PixelYFromTop(500)), Color::green()));
  EXPECT_TRUE(Near(screen.GetPixel(PixelX(350), PixelYFromTop(500)), Color::black()));
  EXPECT_TRUE(Near(screen.GetPixel(PixelX(550), PixelYFromTop(500)), Color::black()));
}

TEST_F(SdlRendererTest, LaterCanvasItemsCoverEarlierOnesAndAlphaBlends) {
  AddCamera(Color::black());
  AddImage(100, 100, 400, 400, Color::red());
  AddImage(300, 100, 400, 400, Color{0, 0, 1, 0.5f});
  PixelImage screen = Frame();
  // Canvas x 400 lies in the overlap from 300 to 500. Half-transparent blue over red gives red 1 x
  // (1 - 0.5) = 0.5 and blue 0.5; in the other order the opaque red would hide the blue.
  Color both = screen.GetPixel(PixelX(400), PixelYFromTop(300));
  EXPECT_NEAR(both.r, 0.5f, 0.02f);
  EXPECT_NEAR(both.b, 0.5f, 0.02f);
  EXPECT_TRUE(Near(screen.GetPixel(PixelX(200), PixelYFromTop(300)), Color::red()));
}

TEST_F(SdlRendererTest, MaskedChildrenDrawOnlyInsideTheMask) {
  AddCamera(Color::black());
  Image* frame = AddImage(200, 400, 400, 400, Color{0.2f, 0.2f, 0.2f, 1});
  frame->gameObject()->AddComponent<RectMask>();
  // A child twice as wide as the mask, hanging out on both sides.
  Object* child = Object::Create("Child", frame->gameObject());
  auto* rt = RectTransform::Require(child);
  // Centred on the 400-unit frame, the child spans canvas x 0 to 800. The probes at 150 and 650
  // therefore lie on the child but outside the mask, and 210 lies just inside its left edge.
  rt->SetSizeDelta({800, 100});
  rt->SetAnchoredPosition({0, 0});
  child->AddComponent<Image>()->color = Color::red();
  PixelImage screen = Frame();
  EXPECT_TRUE(Near(screen.GetPixel(PixelX(400), PixelYFromTop(600)), Color::red()));
  EXPECT_TRUE(Near(screen.GetPixel(PixelX(210), PixelYFromTop(600)), Color::red()));
  EXPECT_TRUE(Near(screen.GetPixel(PixelX(150), PixelYFromTop(600)), Color::black()));
  EXPECT_TRUE(Near(screen.GetPixel(PixelX(650), PixelYFromTop(600)), Color::black()));
}

TEST_F(SdlRendererTest, MeshShowsShadedInFrontOfTheBackground) {
  Camera* cam = AddCamera(Color::blue());
  (void)cam;
  AddBox({0, 0, 5}, {1, 1, 1}, Color::red());
  PixelImage screen = Frame();
  Color centre = screen.GetPixel(270, 480);
  EXPECT_GT(centre.r, 0.3f);
  EXPECT_LT(centre.g, 0.05f);
  EXPECT_LT(centre.b, 0.05f);
  // Flat shading: the face towards the camera is lit, but below full colour.
  EXPECT_LT(centre.r, 1.0f);
  EXPECT_TRUE(Near(screen.GetPixel(5, 5), Color::blue()));
  EXPECT_GT(renderer().lastTriangleCount(), 0);
}

TEST_F(SdlRendererTest, OrthographicCameraShowsFacesTurnedSidewaysOffItsAxis) {
  Camera* cam = AddCamera(Color::black());
  cam->orthographic = true;
  cam->orthographicSize = 5;
  // One face turned almost side-on, off to the right: it faces an orthographic eye (its normal has
  // a -z part), though a ray from the camera's position would meet it from behind.
  auto mesh = std::make_shared<Mesh>("sideways");
  // The dot product of this normal with the centre (2, 0, 2) is about 1.88 - 0.68 = 1.2. It is
  // positive, so a ray from the origin meets the back of the face, whereas the orthographic view
  // direction +z gives -0.34 and meets its front. A culling test that used the eye's position
  // would drop the face.
  Vector3 n = Vector3{0.94f, 0, -0.34f}.normalized();
  Vector3 along{-n.z, 0, n.x};  // in the face, horizontal
  Vector3 c{2, 0, 2};
  ASSERT_TRUE(mesh->SetVertices({c - along * 3 + Vector3{0, -2, 0}, c + Vector3{0, 2, 0}, c + along * 3 + Vector3{0, -2, 0}}));
  ASSERT_TRUE(mesh->SetTriangles({0, 1, 2}));
  Vector3 faceNormal = Vector3::Cross(mesh->vertices()[1] - mesh->vertices()[0], mesh->vertices()[2] - mesh->vertices()[0]);
  ASSERT_LT(faceNormal.z, 0);  // wound to face the camera
  Object* o = Object::Create("Sideways");
  o->AddComponent<MeshFilter>()->SetSharedMesh(mesh);
  o->AddComponent<MeshRenderer>()->SetSharedMaterial(std::make_shared<Material>("m", Color::red()));
  PixelImage screen = Frame();
  // 5 units of half height over 480 pixels: x = 2 lands at 270 + 192.
  EXPECT_EQ(Hue(screen.GetPixel(462, 480)), 'r');
  // This is x = (100 - 270) / 96, about -1.8, well to the left of the triangle.
  EXPECT_TRUE(Near(screen.GetPixel(100, 480), Color::black()));
}

TEST_F(SdlRendererTest, MirroredMeshKeepsItsFrontFaces) {
  AddCamera(Color::black());
  Object* box = AddBox({0, 0, 5}, {1, 1, 1}, Color::red());
  // A negative scale on one axis reverses the winding of every triangle, so culling has to allow
  // for the mirroring to keep the outer faces.
  box->transform()->SetLocalScale({-1, 1, 1});
  PixelImage screen = Frame();
  // Seen from outside, the one face towards the camera covers the box, in one shade; seen inside out,
  // the far face would show in the middle and the inner side walls, shaded otherwise, around it.
  Color centre = screen.GetPixel(270, 480);
  EXPECT_EQ(Hue(centre), 'r');
  // With a 60 degree view the near face at z = 4.5 reaches about 92 pixels from the middle and the
  // far face at 5.5 only about 76. An offset of 85 is on the near face but would hit a side wall
  // if the box were seen inside out; 100 is past the box.
  EXPECT_TRUE(Near(screen.GetPixel(270 + 85, 480), centre, 2));
  EXPECT_TRUE(Near(screen.GetPixel(270 - 85, 480), centre, 2));
  EXPECT_TRUE(Near(screen.GetPixel(270 + 100, 480), Color::black()));
}

TEST_F(SdlRendererTest, NearerMeshCoversFartherWhateverTheCreationOrder) {
  // Both orders must give the same picture, which drawing in creation order alone would not.
  for (bool nearFirst : {true, false}) {
    SCOPED_TRACE(nearFirst ? "near made first" : "far made first");
    sdl_.reset();  // the host goes before its world
    Restart();
    SdlHostOptions o;
    o.offscreen = true;
    o.audio = false;
    sdl_ = std::make_unique<SdlHost>(world(), o);
    // The canvas belonged to the world just replaced; null makes CanvasRoot() build a new one if
    // it is asked for.
    canvas_ = nullptr;
    AddCamera(Color::black());
    if (nearFirst) AddBox({0, 0, 4}, {1, 1, 1}, Color::red());
    AddBox({0, 0, 8}, {4, 4, 1}, Color::green());
    if (!nearFirst) AddBox({0, 0, 4}, {1, 1, 1}, Color::red());
    PixelImage screen = Frame();
    EXPECT_EQ(Hue(screen.GetPixel(270, 480)), 'r');
    // Beside the small box the big one shows.
    EXPECT_EQ(Hue(screen.GetPixel(270 + 120, 480)), 'g');
  }
}

TEST_F(SdlRendererTest, BrokenTransformsAndViewsDrawNothingWrongAndNothingCrashes) {
  Camera* cam = AddCamera(Color::black());
  AddBox({0, 0, 5}, {1, 1, 1}, Color::red());
  for (int i = 0; i < 50; ++i) {
    Object* bad = AddBox({0, 0, 5}, {1, 1, 1}, Color::green());
    // These boxes share the red box's place, so one drawn in spite of its NaN and infinite scale
    // could turn the middle green.
    bad->transform()->SetLocalScale({std::nanf(""), 1, std::numeric_limits<float>::infinity()});
  }
  PixelImage screen = Frame();
  EXPECT_EQ(Hue(screen.GetPixel(270, 480)), 'r');
  // These views have no usable projection, so only the screen's size is checked: the frame must
  // still complete and be readable.
  for (float fov : {0.0f, 180.0f, -5.0f, std::nanf("")}) {
    cam->fieldOfView = fov;
    cam->nearClipPlane = std::nanf("");
    screen = Frame();
    EXPECT_EQ(screen.width, 540) << fov;
  }
  cam->orthographic = true;
  // A half height of 0 would mean dividing by zero when scaling units to pixels. The field of view
  // and near plane are still NaN from the loop.
  cam->orthographicSize = 0;
  screen = Frame();
  EXPECT_EQ(screen.width, 540);
}

TEST_F(SdlRendererTest, GeometryBehindTheCameraIsCutNotSmeared) {
  // The camera stands one unit above the floor, which also stretches behind it. Corners behind the
  // eye have a negative depth, and dividing by that would throw them to the wrong side of the
  // horizon, so triangles must be cut at the near plane first.
  AddCamera(Color::black(), {0, 1, 0});
  Object* floor = Object::Create("Floor");
  floor->AddComponent<MeshFilter>()->SetSharedMesh(Mesh::CreatePlane(200, 200, 1, 1));
  floor->AddComponent<MeshRenderer>()->SetSharedMaterial(std::make_shared<Material>("m", Color::green()));
  PixelImage screen = Frame();
  // The floor fills the lower half, up to the horizon, and nothing above it.
  EXPECT_EQ(Hue(screen.GetPixel(270, 900)), 'g');
  EXPECT_EQ(Hue(screen.GetPixel(20, 900)), 'g');
  EXPECT_TRUE(Near(screen.GetPixel(270, 100), Color::black()));
}

TEST_F(SdlRendererTest, SpriteRenderersAndTextMeshesStandInTheScene) {
  AddCamera(Color::black());
  Object* s = Object::Create("Sprite");
  s->transform()->SetPosition({-1, 0, 5});
  // All 64 bytes are 255, so the pixels are opaque white and the red comes from the renderer's
  // colour.
  auto sprite = Sprite::FromPixels("red", 4, 4, std::vector<std::uint8_t>(64, 255));
  ASSERT_NE(sprite, nullptr);
  // Four pixels at 4 per unit make the sprite one unit wide, about 83 pixels either side of its
  // middle. That puts the probe 70 above inside it and the one 100 above outside.
  sprite->SetPixelsPerUnit(4);
  auto* sr = s->AddComponent<SpriteRenderer>();
  sr->sprite = sprite;
  sr->color = Color::red();
  Object* t = Object::Create("Score");
  t->transform()->SetPosition({0.8f, 0, 5});
  auto* mesh = t->AddComponent<TextMesh>();
  mesh->text = "88";
  mesh->fontSize = 10;
  mesh->anchor = TextAnchor::MiddleCenter;
  mesh->color = Color::green();
  PixelImage screen = Frame();
  // One unit at distance 5 with a 60 degree view is about 166 pixels of the 960.
  EXPECT_EQ(Hue(screen.GetPixel(270 - 166, 480)), 'r');
  EXPECT_EQ(Hue(screen.GetPixel(270 - 166, 480 - 70)), 'r');
  EXPECT_TRUE(Near(screen.GetPixel(270 - 166, 480 - 100), Color::black()));
  EXPECT_TRUE(Near(screen.GetPixel(230, 480), Color::black()));
  // Text needs font files; where there are none, the test ends here with the sprite checks done.
  if (!renderer().fonts()->available()) return;
  int green = 0;
  for (int y = 380; y < 580; ++y)
    for (int x = 300; x < 540; ++x) green += Hue(screen.GetPixel(x, y)) == 'g';
  EXPECT_GT(green, 300);
}

TEST_F(SdlRendererTest, CameraIntoTextureDrawsItsOwnPicture) {
  AddCamera(Color::black());
  Object* o = Object::Create("Shot");
  auto* cam = o->AddComponent<Camera>();
  cam->backgroundColor = Color::green();
  cam->depth = -1;
  cam->targetTexture = std::make_shared<RenderTexture>(32, 16);
  PixelImage screen = Frame();
  // The two cameras have different backgrounds, so a picture sent to the wrong target shows up in
  // one of these two checks.
  EXPECT_TRUE(Near(cam->targetTexture->image().GetPixel(3, 3), Color::green()));
  // The screen keeps the main camera's background.
  EXPECT_TRUE(Near(screen.GetPixel(3, 3), Color::black()));
}

TEST_F(SdlRendererTest, PngCaptureHoldsTheFrame) {
  AddCamera(Color::black());
  // The image spans the full canvas width, and its 300 units cover about the lowest 158 pixel
  // rows.
  AddImage(0, 0, 1024, 300, Color::red());
  Step();
  std::string path = dataDir_.File("shot.png");
  // The capture is asked for between frames, and the file is looked for only after one more step.
  ASSERT_TRUE(world().GetModule<RenderModule>().CaptureToFile(path));
  Step();
  ASSERT_TRUE(std::filesystem::exists(path));
  SDL_Surface* loaded = IMG_Load(path.c_str());
  ASSERT_NE(loaded, nullptr);
  // RGBA32 fixes the bytes in memory as r, g, b, a whatever layout the loader chose, so index 0
  // below is red.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  ASSERT_NE(rgba, nullptr);
  EXPECT_EQ(rgba->w, 540);
  EXPECT_EQ(rgba->h, 960);
  auto* bytes = static_cast<const std::uint8_t*>(rgba->pixels);
  // Rows are found by pitch, which may be larger than width x 4. Loaded rows start at the top, so
  // row 950 is in the red strip and row 10 in the background.
  const std::uint8_t* bottom = bytes + static_cast<std::ptrdiff_t>(950) * rgba->pitch;
  const std::uint8_t* top = bytes + static_cast<std::ptrdiff_t>(10) * rgba->pitch;
  EXPECT_EQ(bottom[0], 255);
  EXPECT_EQ(bottom[1], 0);
  EXPECT_EQ(top[0], 0);
  SDL_FreeSurface(rgba);
}

TEST_F(SdlRendererTest, FollowsAChangeOfScreenSize) {
  AddCamera(Color::blue());
  world().settings().screenWidth = 300;
  world().settings().screenHeight = 400;
  PixelImage screen = Frame();
  EXPECT_EQ(screen.width, 300);
  EXPECT_EQ(screen.height, 400);
  // The last pixel of the new size shows that drawing reaches the far corner.
  EXPECT_TRUE(Near(screen.GetPixel(299, 399), Color::blue()));
}

}  // namespace
}  // namespace vandrel::test
