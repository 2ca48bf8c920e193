/*
 * Connects a world to SDL for the life of one host object. The constructor starts SDL, makes a
 * renderer and hands it to the world's render module, keeping just a raw pointer, and the
 * destructor takes it all down again in a fixed order. Between the two, a caller alternates
 * PumpEvents, which turns SDL events into pointer, touch and key calls on the world's input, and
 * RunFrame, which steps the world and presents the result. Pointer positions pass from window
 * points to output pixels to the game's screen before the input sees them, so they depend on the
 * screen size that UpdateScreenSize keeps in the world's settings.
 */
#include "platform/sdl/SdlHost.h"

#include <SDL.h>

#include "platform/audio/AudioMixer.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/render/RenderModule.h"
#include "platform/render/ScreenFit.h"
#include "platform/sdl/SdlAudioDevice.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/ui/EventSystem.h"

namespace vandrel {
namespace {

// Letters, digits and keypad 1 to 9 map by offset, so the matching Key values must stay
// consecutive and in this order: SDLK_c is 2 past SDLK_a and becomes Key::A + 2. Keypad 0 needs
// its own case because SDL numbers it after keypad 9, not before keypad 1. An unmapped key gives
// Key::None, which HandleEvent drops.
Key KeyFrom(SDL_Keycode k) {
  if (k >= SDLK_a && k <= SDLK_z) return static_cast<Key>(static_cast<int>(Key::A) + (k - SDLK_a));
  if (k >= SDLK_0 && k <= SDLK_9) return static_cast<Key>(static_cast<int>(Key::Alpha0) + (k - SDLK_0));
  if (k >= SDLK_KP_1 && k <= SDLK_KP_9) return static_cast<Key>(static_cast<int>(Key::Keypad1) + (k - SDLK_KP_1));
  switch (k) {
    case SDLK_KP_0: return Key::Keypad0;
    case SDLK_SPACE: return Key::Space;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return Key::Return;
    case SDLK_ESCAPE:
    case SDLK_AC_BACK: return Key::Escape;
    case SDLK_BACKSPACE: return Key::Backspace;
    case SDLK_TAB: return Key::Tab;
    case SDLK_LEFT: return Key::Left;
    case SDLK_RIGHT: return Key::Right;
    case SDLK_UP: return Key::Up;
    case SDLK_DOWN: return Key::Down;
    default: return Key::None;
  }
}

}  // namespace

// Each early return leaves renderer_ null, which is how ok() reports failure; the destructor copes
// with a host that got only part of the way.
SdlHost::SdlHost(World& world, SdlHostOptions options) : world_(world), options_(std::move(options)) {
  // Off screen no SDL subsystem is started here, as drawing into a surface needs neither video nor
  // events.
  unsigned want = options_.offscreen ? 0u : (SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  if (SDL_Init(want) != 0) {
    Log::Error(std::string("host: SDL_Init failed: ") + SDL_GetError());
    return;
  }
  initFlags_ = want;
  WorldSettings& s = world_.settings();
  std::unique_ptr<SdlRenderer> renderer;
  if (!options_.offscreen && !IsDisplayDriver(SDL_GetCurrentVideoDriver(), SDL_getenv("SDL_VIDEODRIVER"))) {
    // SDL falls back to an invisible driver when no display answers: a window there would run
    // forever where nobody sees it, so the host reports that it has nothing to draw on.
    Log::Error(std::string("host: no display (SDL chose the \"") + SDL_GetCurrentVideoDriver() + "\" video driver)");
    return;
  }
  if (!options_.offscreen) {
    // SDL reads this hint when a texture is created, so it has to be set before the renderer makes
    // its first one. "1" asks for linear filtering.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    window_ = SDL_CreateWindow(options_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, s.screenWidth,
                               s.screenHeight, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) Log::Error(std::string("host: cannot open a window: ") + SDL_GetError());
    if (window_) renderer = SdlRenderer::ForWindow(window_, options_.softwareRenderer);
  } else {
    renderer = SdlRenderer::Offscreen(s.screenWidth, s.screenHeight);
  }
  if (!renderer) return;
  // The raw pointer is taken before ownership moves to the render module on the next line;
  // afterwards the local unique_ptr is empty.
  renderer_ = renderer.get();
  world_.GetModule<RenderModule>().SetBackend(std::move(renderer));
  world_.GetModule<EventSystem>().SetTextMeasurer(renderer_->measurer());
  // Needs renderer_ set. The window or surface may not have the proportions asked for, so the
  // settings are corrected before the first frame.
  UpdateScreenSize();
  if (options_.audio) {
    audio_ = std::make_unique<SdlAudioDevice>(world_.GetModule<AudioMixer>());
    // A device that did not open is dropped, so audioOpen() only has to test the pointer.
    if (!audio_->open()) audio_.reset();
  }
  // SDL may begin with text input on. Stopping it here makes the real state agree with textInput_,
  // which starts false and which UpdateTextInput trusts when it looks for changes.
  if (window_) SDL_StopTextInput();
}

// A null or empty driver name is no display. "x11" passes whatever was asked; "dummy" passes with
// asked = "DUMMY", since case is ignored, but fails with asked = null.
bool SdlHost::IsDisplayDriver(const char* driver, const char* asked) {
  if (!driver || !*driver) return false;
  const std::string name = driver;
  if (name != "offscreen" && name != "dummy") return true;
  // Asked for by name (tests on the dummy driver): the caller knows nobody looks.
  return asked && SDL_strcasecmp(asked, driver) == 0;
}

SdlHost::~SdlHost() {
  // Reset by hand because members are destroyed after this body, which would be after SDL_Quit and
  // after the renderer has gone.
  audio_.reset();
  if (renderer_) {
    // The renderer belongs to the window; it goes first.
    world_.GetModule<RenderModule>().SetBackend(nullptr);
    renderer_ = nullptr;
  }
  if (window_) SDL_DestroyWindow(window_);
  SDL_Quit();
}

bool SdlHost::audioOpen() const { return audio_ != nullptr; }

void SdlHost::UpdateScreenSize() {
  if (!renderer_) return;
  // The game's portrait screen on whatever the window (or surface) has become.
  const Vector2 out = renderer_->OutputSize();
  // An output without area, as a minimised window may report, leaves the last good size in the
  // settings.
  if (out.x < 1 || out.y < 1) return;
  const PixelRect fit = ScreenFit::Fit(static_cast<int>(out.x), static_cast<int>(out.y));
  world_.settings().screenWidth = fit.width;
  world_.settings().screenHeight = fit.height;
}

// The offset comes from fitting the current output, the size from the world's settings, so pointer
// mapping uses the same size the world lays out with.
PixelRect SdlHost::ScreenOnOutput() const {
  const Vector2 out = renderer_ ? renderer_->OutputSize() : Vector2{};
  const PixelRect fit = ScreenFit::Fit(static_cast<int>(out.x), static_cast<int>(out.y));
  return {fit.x, fit.y, world_.settings().screenWidth, world_.settings().screenHeight};
}

// Scales by the ratio of output to window: with a 400x800 point window on an 800x1600 pixel
// output, (100, 200) becomes (200, 400). Without a window, or with a zero size on either side, the
// point comes back unchanged, which also avoids a division by zero.
Vector2 SdlHost::WindowToOutput(float x, float y) const {
  // Window coordinates are points; the output counts pixels (more of them on a high-density screen).
  int ww = 0, wh = 0;
  if (window_) SDL_GetWindowSize(window_, &ww, &wh);
  const Vector2 out = renderer_ ? renderer_->OutputSize() : Vector2{};
  if (ww <= 0 || wh <= 0 || out.x <= 0 || out.y <= 0) return {x, y};
  return {x * out.x / static_cast<float>(ww), y * out.y / static_cast<float>(wh)};
}

Vector2 SdlHost::WindowToScreen(float x, float y) const {
  const Vector2 p = WindowToOutput(x, y);
  return ScreenFit::ToScreen(ScreenOnOutput(), p.x, p.y);
}

bool SdlHost::OnScreen(float x, float y) const {
  const Vector2 p = WindowToOutput(x, y);
  return ScreenFit::Contains(ScreenOnOutput(), p.x, p.y);
}

void SdlHost::HandleEvent(const SDL_Event& e) {
  InputState& in = world_.input();
  auto movePointer = [&](Vector2 p) {
    // Sums movement only while the pointer is held. Several motions can arrive in one frame, so
    // moves of 3 and then 4 pixels reach the world as a single drag of 7.
    if (in.pointerHeld()) drag_ += p - lastPointer_;
    lastPointer_ = p;
    in.MovePointer(p);
  };
  switch (e.type) {
    case SDL_QUIT:
      quit_ = true;
      break;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED)
        UpdateScreenSize();
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        // A release the window never sees must not leave the pointer or a key held down.
        if (in.pointerHeld()) in.ReleasePointer();
        for (int k = 1; k < static_cast<int>(Key::Count); ++k)
          if (in.keyHeld(static_cast<Key>(k))) in.ReleaseKey(static_cast<Key>(k));
        touchFinger_ = -1;
      }
      break;
    case SDL_RENDER_DEVICE_RESET:
      if (renderer_) renderer_->DropTextures();
      break;
    case SDL_MOUSEBUTTONDOWN:
      // SDL can repeat a touch as a made-up mouse event. Those are skipped here and in the two
      // cases below, or one finger would press twice.
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
      // A press on the bars beside the game's screen touches nothing of the game.
      if (!OnScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y))) break;
      // Setting lastPointer_ at the press makes the first drag step count from there, not from
      // wherever the pointer was before.
      lastPointer_ = WindowToScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
      in.PressPointer(lastPointer_);
      break;
    case SDL_MOUSEBUTTONUP:
      // The held test drops the release of a press that began on the bars. There is no OnScreen
      // test, so a drag that ends over the bars still lets go.
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !in.pointerHeld()) break;
      in.ReleasePointer(WindowToScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) break;
      movePointer(WindowToScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // The first finger down on the game's screen is the pointer until it lifts. Fingers come as
      // fractions of the window.
      int ww = 0, wh = 0;
      if (window_) SDL_GetWindowSize(window_, &ww, &wh);
      const float wx = e.tfinger.x * static_cast<float>(ww), wy = e.tfinger.y * static_cast<float>(wh);
      const Vector2 p = WindowToScreen(wx, wy);
      auto finger = static_cast<long long>(e.tfinger.fingerId);
      // A second finger fails this test while touchFinger_ is set and also fails the id comparison
      // below, so it is ignored until the first one lifts or focus is lost.
      if (e.type == SDL_FINGERDOWN && touchFinger_ < 0) {
        if (!OnScreen(wx, wy)) break;
        touchFinger_ = finger;
        lastPointer_ = p;
        in.PressPointer(p);
        in.SetTouches({Touch{0, p, TouchPhase::Began}});
      } else if (finger == touchFinger_) {
        if (e.type == SDL_FINGERUP) {
          in.ReleasePointer(p);
          in.SetTouches({});
          touchFinger_ = -1;
        } else {
          movePointer(p);
          in.SetTouches({Touch{0, p, TouchPhase::Moved}});
        }
      }
      break;
    }
    case SDL_KEYDOWN:
      // Auto-repeat is filtered out, so holding a key gives one press; the release needs no such
      // filter.
      if (Key k = KeyFrom(e.key.keysym.sym); k != Key::None && !e.key.repeat) in.PressKey(k);
      break;
    case SDL_KEYUP:
      if (Key k = KeyFrom(e.key.keysym.sym); k != Key::None) in.ReleaseKey(k);
      break;
    case SDL_TEXTINPUT:
      in.TypeText(e.text.text);
      break;
    default:
      break;
  }
}

// Follows the interface's focused field, and calls SDL only when the wanted state changes, not
// every frame.
void SdlHost::UpdateTextInput() {
  if (!window_) return;
  EventSystem* events = world_.FindModule<EventSystem>();
  bool want = events && events->focusedField() != nullptr;
  if (want == textInput_) return;
  textInput_ = want;
  if (want)
    SDL_StartTextInput();
  else
    SDL_StopTextInput();
}

// Off screen nothing is polled. Once SDL_QUIT has been seen the result stays false, since quit_ is
// never cleared.
bool SdlHost::PumpEvents() {
  if (window_) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) HandleEvent(e);
  }
  return !quit_;
}

void SdlHost::RunFrame(double deltaSeconds) {
  // Handed over before Step so the world sees the movement gathered since the last frame, then
  // zeroed so it is not counted twice. A drag that ended before this call is still delivered.
  world_.input().SetDrag(drag_);
  drag_ = {};
  world_.Step(deltaSeconds);
  if (renderer_ && !renderer_->offscreen()) {
    // The back buffer is read before it is shown: captures asked late in the frame take it now.
    world_.GetModule<RenderModule>().FlushCaptures();
    renderer_->Present();
  }
  // Runs after the step, so a field focused during this frame gets text input before the next
  // events are pumped.
  UpdateTextInput();
}

}  // namespace vandrel
