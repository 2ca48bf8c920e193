/*
 * Feeds synthetic SDL events to a host with a real but invisible window and checks the input
 * state, the picture and the text input that result. The helpers only queue an event; nothing
 * reaches the world until PumpEvents runs. RunFrame then plays and shows a frame, which ends
 * one-frame signals such as pointerDown. Positions go in with y counted from the top of the window
 * and are expected back with y counted from the bottom of the game's screen.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <vector>

#include "platform/core/Object.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderModule.h"
#include "SdlRenderFixture.h"
#include "platform/sdl/SdlHost.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "support/WorldFixture.h"

namespace vandrel::test {
namespace {

// A window on SDL's dummy video driver: real window events, no display.
class SdlHostTest : public WorldFixture {
 protected:
  // The drivers are named before the host is built, because SDL picks them when it starts. A host
  // that fell back to drawing off screen has no window to test, so the test is skipped.
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    SdlHostOptions o;
    o.audio = false;
    o.softwareRenderer = true;
    host_ = std::make_unique<SdlHost>(world(), o);
    if (!host_->ok() || host_->offscreen()) GTEST_SKIP() << "no window on the dummy video driver";
  }
  // Also runs after a skip.
  void TearDown() override { host_.reset(); }

  // SDL copies the event into its queue, so a local will do. It returns 1 when queued, 0 when
  // filtered out and a negative number on error.
  void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
  void Mouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    // Motion and button events keep their position in different members of the SDL_Event union, so
    // each type fills its own.
    if (type == SDL_MOUSEMOTION) {
      e.motion.x = x;
      e.motion.y = y;
    } else {
      e.button.button = SDL_BUTTON_LEFT;
      e.button.x = x;
      e.button.y = y;
    }
    Push(e);
  }
  // SDL gives finger positions as fractions of the window, not as pixels.
  void Finger(Uint32 type, float x, float y, SDL_FingerID id = 7) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    Push(e);
  }
  void KeyEvent(Uint32 type, SDL_Keycode k) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = k;
    Push(e);
  }

  std::unique_ptr<SdlHost> host_;
};

TEST(SdlHostDriver, InvisibleDriversCountAsADisplayOnlyWhenAskedFor) {
  // A visible driver counts whatever was asked. The invisible ones need their own name in the
  // second field, in any letter case: offscreen matches OFFSCREEN, but dummy does not match
  // offscreen.
  struct Case {
    const char* driver;
    const char* asked;
    bool display;
  } cases[] = {
      {"x11", nullptr, true},           {"wayland", nullptr, true},     {"x11", "wayland", true},
      {"offscreen", nullptr, false},    {"dummy", nullptr, false},      {"offscreen", "x11", false},
      {"dummy", "dummy", true},         {"offscreen", "OFFSCREEN", true}, {"dummy", "offscreen", false},
      {nullptr, nullptr, false},        {"", "dummy", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(SdlHost::IsDisplayDriver(c.driver, c.asked), c.display)
        << (c.driver ? c.driver : "null") << " / " << (c.asked ? c.asked : "null");
}

TEST_F(SdlHostTest, MouseIsThePointerWithTheOriginAtTheBottomLeft) {
  InputState& in = world().input();
  Mouse(SDL_MOUSEBUTTONDOWN, 100, 60);
  ASSERT_TRUE(host_->PumpEvents());
  EXPECT_TRUE(in.pointerDown());
  // The screen is 960 high, so 60 from the top is 900 from the bottom.
  EXPECT_EQ(in.pointerPosition(), (Vector2{100, 900}));
  Mouse(SDL_MOUSEMOTION, 130, 40);
  host_->PumpEvents();
  // The press lasts for one frame: after it the pointer is held but no longer newly down.
  host_->RunFrame(1.0 / 60);
  EXPECT_FALSE(in.pointerDown());
  EXPECT_TRUE(in.pointerHeld());
  Mouse(SDL_MOUSEBUTTONUP, 130, 40);
  host_->PumpEvents();
  EXPECT_TRUE(in.pointerUp());
  EXPECT_EQ(in.pointerPosition(), (Vector2{130, 920}));
}

// A window wider than the game: the portrait screen in the middle, black bars beside it, and the
// pointer read on that screen; presses on the bars touch nothing.
TEST_F(SdlHostTest, AWideWindowShowsThePortraitScreenBetweenBars) {
  // A 600 high portrait screen of 9 to 16 is 337.5 wide, rounded to 338.
  SDL_SetWindowSize(host_->window(), 1000, 600);
  ASSERT_TRUE(host_->PumpEvents());
  if (host_->renderer()->OutputSize() != (Vector2{1000, 600})) GTEST_SKIP() << "the dummy window kept its size";
  EXPECT_EQ(world().settings().screenWidth, 338);
  EXPECT_EQ(world().settings().screenHeight, 600);

  Object::Create("MainCamera")->AddComponent<Camera>()->backgroundColor = Color{1, 0, 0, 1};
  host_->RunFrame(1.0 / 60);
  // The 662 columns left over are split evenly, 331 on each side.
  EXPECT_EQ(host_->renderer()->screenRect(), (PixelRect{331, 0, 338, 600}));
  std::optional<PixelImage> shot = host_->renderer()->ReadScreen({0, 0, 338, 600});
  EXPECT_FALSE(shot) << "a shown frame is gone from the back buffer";

  InputState& in = world().input();
  Mouse(SDL_MOUSEBUTTONDOWN, 100, 300);
  host_->PumpEvents();
  EXPECT_FALSE(in.pointerDown()) << "a press on the bar";
  Mouse(SDL_MOUSEBUTTONUP, 100, 300);
  host_->PumpEvents();
  // The press on the bar never counted, so its release must not be reported either.
  EXPECT_FALSE(in.pointerUp());
  Mouse(SDL_MOUSEBUTTONDOWN, 500, 300);
  host_->PumpEvents();
  EXPECT_TRUE(in.pointerDown());
  // Window column 500 less the left bar's 331 is 169; row 300 of 600 is 300 from the bottom too.
  EXPECT_EQ(in.pointerPosition(), (Vector2{169, 300}));
  Mouse(SDL_MOUSEBUTTONUP, 900, 599);
  host_->PumpEvents();
  EXPECT_TRUE(in.pointerUp());
  // A release counts wherever it happens once the press was on the screen. The position is not cut
  // to the screen: 900 - 331 = 569 lies beyond its 338 columns.
  EXPECT_EQ(in.pointerPosition(), (Vector2{569, 1}));
  host_->RunFrame(1.0 / 60);

  // Fingers come as fractions of the window: one on a bar is no touch, one in the middle is.
  Finger(SDL_FINGERDOWN, 0.05f, 0.5f, 3);
  host_->PumpEvents();
  EXPECT_FALSE(in.pointerDown());
  // The finger on the bar lifts before the next one lands, so that the new one is the first finger
  // down.
  Finger(SDL_FINGERUP, 0.05f, 0.5f, 3);
  Finger(SDL_FINGERDOWN, 0.5f, 0.5f, 4);
  host_->PumpEvents();
  EXPECT_TRUE(in.pointerDown());
  EXPECT_EQ(in.pointerPosition(), (Vector2{169, 300}));
}

TEST_F(SdlHostTest, TheWindowFrameIsReadBeforeItIsShownWithoutItsBars) {
  SDL_SetWindowSize(host_->window(), 1000, 600);
  ASSERT_TRUE(host_->PumpEvents());
  if (host_->renderer()->OutputSize() != (Vector2{1000, 600})) GTEST_SKIP() << "the dummy window kept its size";
  Object::Create("MainCamera")->AddComponent<Camera>()->backgroundColor = Color{1, 0, 0, 1};
  SdlRenderer& r = *host_->renderer();
  // Draws without showing. RunFrame would show the frame as well, and then there would be nothing
  // left to read.
  r.RenderFrame(world());
  std::optional<PixelImage> screen = r.ReadScreen({0, 0, 338, 600});
  ASSERT_TRUE(screen);
  EXPECT_EQ(screen->width, 338);
  EXPECT_TRUE(Near(screen->GetPixel(0, 0), Color{1, 0, 0, 1}));
  EXPECT_TRUE(Near(screen->GetPixel(337, 599), Color{1, 0, 0, 1}));
  // The bars, read off the whole back buffer.
  std::vector<std::uint32_t> row(1000);
  // SDL reads pixels only within the viewport, so it is opened to the whole output to take in the
  // bars.
  SDL_RenderSetViewport(r.sdlRenderer(), nullptr);
  const SDL_Rect line{0, 300, 1000, 1};
  // 4000 is the length of the row in bytes, four for each of 1000 pixels.
  ASSERT_EQ(SDL_RenderReadPixels(r.sdlRenderer(), &line, SDL_PIXELFORMAT_RGBA32, row.data(), 4000), 0);
  const auto red = [](std::uint32_t p) { return static_cast<int>(p & 0xFF); };
  EXPECT_LT(red(row[10]), 8);
  EXPECT_LT(red(row[330]), 8);
  // The screen covers columns 331 to 668, so the checks sit on both sides of each edge.
  EXPECT_GT(red(row[331]), 240);
  EXPECT_GT(red(row[668]), 240);
  EXPECT_LT(red(row[669]), 8);
  EXPECT_LT(red(row[990]), 8);
  // A capture asked late in the frame is taken by the host before it shows the frame.
  TempDir dir;
  const std::string path = dir.File("late.png");
  ASSERT_TRUE(world().GetModule<RenderModule>().CaptureToFile(path));
  world().GetModule<RenderModule>().FlushCaptures();
  r.Present();
  EXPECT_TRUE(std::filesystem::exists(path));
}

TEST_F(SdlHostTest, DragOfAFrameIsThePointerMovementWhileHeld) {
  Vector2 seen{};
  Mouse(SDL_MOUSEBUTTONDOWN, 100, 100);
  Mouse(SDL_MOUSEMOTION, 110, 90);
  Mouse(SDL_MOUSEMOTION, 125, 80);
  host_->PumpEvents();
  // Read inside the frame, as the game would.
  struct Reader final : Component {
    // Points at a local of the test, so frames may run only while that local lives.
    Vector2* out = nullptr;
    void OnUpdate() override { *out = World::Current().input().drag(); }
  };
  Object::Create("Reader")->AddComponent<Reader>()->out = &seen;
  host_->RunFrame(1.0 / 60);
  // Both movements count together: x goes from 100 to 125, and y from 100 up to 80, which is 20
  // upwards.
  EXPECT_EQ(seen, (Vector2{25, 20}));
  host_->RunFrame(1.0 / 60);
  // With no new events the movement must not be reported a second time.
  EXPECT_EQ(seen, (Vector2{0, 0}));
}

TEST_F(SdlHostTest, FirstFingerIsThePointerUntilItLifts) {
  InputState& in = world().input();
  Finger(SDL_FINGERDOWN, 0.5f, 0.25f, 1);
  Finger(SDL_FINGERDOWN, 0.9f, 0.9f, 2);  // a second finger does not move the pointer
  host_->PumpEvents();
  EXPECT_TRUE(in.pointerHeld());
  // A quarter down from the top of 960 rows leaves 720 below.
  EXPECT_EQ(in.pointerPosition(), (Vector2{270, 720}));
  // The second finger is not listed as a touch either.
  ASSERT_EQ(in.touches().size(), 1u);
  Finger(SDL_FINGERUP, 0.9f, 0.9f, 2);
  host_->PumpEvents();
  EXPECT_TRUE(in.pointerHeld());
  Finger(SDL_FINGERUP, 0.5f, 0.5f, 1);
  host_->PumpEvents();
  EXPECT_FALSE(in.pointerHeld());
  EXPECT_TRUE(in.pointerUp());
  EXPECT_TRUE(in.touches().empty());
}

TEST_F(SdlHostTest, KeysAndTypedTextReachTheInput) {
  InputState& in = world().input();
  struct Case {
    SDL_Keycode sdl;
    Key key;
  } cases[] = {{SDLK_a, Key::A},         {SDLK_z, Key::Z},           {SDLK_0, Key::Alpha0},
               {SDLK_KP_1, Key::Keypad1}, {SDLK_KP_0, Key::Keypad0}, {SDLK_RETURN, Key::Return},
               {SDLK_ESCAPE, Key::Escape}, {SDLK_BACKSPACE, Key::Backspace}, {SDLK_SPACE, Key::Space}};
  for (const Case& c : cases) {
    KeyEvent(SDL_KEYDOWN, c.sdl);
    // The key is checked straight after the pump, with no frame in between that would end the
    // press.
    host_->PumpEvents();
    EXPECT_TRUE(in.keyDown(c.key)) << SDL_GetKeyName(c.sdl);
    KeyEvent(SDL_KEYUP, c.sdl);
    host_->PumpEvents();
    EXPECT_FALSE(in.keyHeld(c.key)) << SDL_GetKeyName(c.sdl);
  }
  SDL_Event e{};
  e.type = SDL_TEXTINPUT;
  // The name holds a letter of two bytes in UTF-8, so text cut or read byte by byte would show.
  // The copy is bounded by the event's fixed buffer.
  SDL_strlcpy(e.text.text, "Zoë", sizeof(e.text.text));
  Push(e);
  host_->PumpEvents();
  EXPECT_EQ(in.typedText(), "Zoë");
}

TEST_F(SdlHostTest, TextInputRunsWhileAFieldHasTheFocus) {
  Object* canvas = Object::Create("Canvas");
  canvas->AddComponent<Canvas>();
  Object* o = Object::Create("Field", canvas);
  RectTransform::Require(o)->SetSizeDelta({400, 100});
  auto* field = o->AddComponent<InputField>();
  // SDL may start with text input already on, so a frame without a focused field has to turn it
  // off.
  host_->RunFrame(1.0 / 60);
  EXPECT_FALSE(SDL_IsTextInputActive());
  world().GetModule<EventSystem>().Focus(field);
  host_->RunFrame(1.0 / 60);
  EXPECT_TRUE(SDL_IsTextInputActive());
  world().GetModule<EventSystem>().DropFocus();
  host_->RunFrame(1.0 / 60);
  EXPECT_FALSE(SDL_IsTextInputActive());
}

TEST_F(SdlHostTest, LosingTheFocusLetsGoOfPointerAndKeys) {
  InputState& in = world().input();
  Mouse(SDL_MOUSEBUTTONDOWN, 100, 100);
  KeyEvent(SDL_KEYDOWN, SDLK_SPACE);
  host_->PumpEvents();
  ASSERT_TRUE(in.pointerHeld());
  ASSERT_TRUE(in.keyHeld(Key::Space));
  // No release is queued for the button or the key, so the loss of focus alone must end both.
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  Push(e);
  host_->PumpEvents();
  EXPECT_FALSE(in.pointerHeld());
  EXPECT_TRUE(in.pointerUp());
  EXPECT_FALSE(in.keyHeld(Key::Space));
}

TEST_F(SdlHostTest, ClosingTheWindowEndsTheLoop) {
  SDL_Event e{};
  e.type = SDL_QUIT;
  Push(e);
  EXPECT_FALSE(host_->PumpEvents());
}

}  // namespace
}  // namespace vandrel::test
