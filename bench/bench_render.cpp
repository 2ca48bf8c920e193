// A full frame of a busy scene drawn at 540 x 960 by the SDL renderer, next to the same triangles and
// textures sent with bare SDL calls. The difference is what projection, shading, sorting, interface
// layout and text cost on top of SDL's own drawing. Off screen it is the software renderer on a
// surface; in a window (a display is needed, e.g. under xvfb-run) the window's own renderer, each
// frame shown, with the old way beside it: bare drawing into a screen texture copied at the show.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>
#include <memory>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Resources.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/sdl/SdlHost.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"
#include "scenes/resources/GameResources.h"

namespace vandrel {
namespace {

// A stand-in model when the game's resources are not there: a body and a head.
Object* StandIn(const std::string& name, Color color) {
  Object* o = Object::Create(name);
  o->AddComponent<MeshFilter>()->SetSharedMesh(Mesh::CreateBox({0.3f, 0.8f, 0.3f}));
  o->AddComponent<MeshRenderer>()->SetSharedMaterial(std::make_shared<Material>(name, color));
  Object* head = Object::Create("Head", o);
  head->transform()->SetLocalPosition({0, 0.6f, 0});
  head->AddComponent<MeshFilter>()->SetSharedMesh(Mesh::CreateBox({0.4f, 0.4f, 0.4f}));
  head->AddComponent<MeshRenderer>()->SetSharedMaterial(std::make_shared<Material>("Head", Color::white()));
  return o;
}

Object* Model(const std::string& path, Color fallback) {
  if (Object* t = Resources::Load(path)) return Object::Instantiate(*t);
  return StandIn(path, fallback);
}

// 20 figures in the queue, 10 grendos on the water, 15 peer avatars, 200 interface widgets.
struct BusyScene {
  std::unique_ptr<World> world;
  std::unique_ptr<SdlHost> host;
  int models = 0;

  explicit BusyScene(bool window = false) {
    Log::SetConsoleLevel(LogLevel::Error);
    WorldSettings s;
    s.persistentDataPath = "/tmp/vandrel-bench";
    world = std::make_unique<World>(s);
    RegisterGameResources(world->resources());
    SdlHostOptions o;
    o.offscreen = !window;
    o.audio = false;
    host = std::make_unique<SdlHost>(*world, o);
    if (!host->ok()) return;

    Object* cam = Object::Create("MainCamera");
    cam->AddComponent<Camera>()->backgroundColor = Color{0.5f, 0.75f, 0.95f, 1};
    cam->transform()->SetPosition({0, 4, -8});
    cam->transform()->LookAt({0, 0, 6});
    Object* water = Object::Create("Water");
    water->AddComponent<MeshFilter>()->SetSharedMesh(Mesh::CreatePlane(40, 60, 30, 30));
    water->AddComponent<MeshRenderer>()->SetSharedMaterial(std::make_shared<Material>("Water", Color{0.1f, 0.4f, 0.7f, 1}));
    water->transform()->SetPosition({0, -0.2f, 20});

    for (int i = 0; i < 20; ++i) {
      Object* f = Model(GameResources::FigurePath(i), Color::red());
      f->transform()->SetPosition({-3.0f + 0.3f * static_cast<float>(i), 0, static_cast<float>(i % 3) * 0.4f});
    }
    for (int i = 0; i < 10; ++i) {
      Object* g = Model(GameResources::GrendoPath(1 + i % GameResources::kGrendoCount), Color::green());
      g->transform()->SetPosition({-4.0f + 0.9f * static_cast<float>(i), 0, 5.0f + static_cast<float>(i)});
    }
    for (int i = 0; i < 15; ++i) {
      Object* a = Model(GameResources::FigurePath(20 + i), Color::blue());
      a->transform()->SetPosition({-3.5f + 0.5f * static_cast<float>(i), 0, 2.5f});
    }
    world->ForEachComponent([&](Component* c) { models += dynamic_cast<MeshRenderer*>(c) ? 1 : 0; });

    Object* canvas = Object::Create("Canvas");
    canvas->AddComponent<Canvas>();
    std::shared_ptr<Sprite> frame =
        world->resources().LoadAsset<Sprite>(GameResources::SpritePath(GameResources::kFrameSprites[1]));
    for (int i = 0; i < 200; ++i) {
      Object* w = Object::Create("Widget", canvas);
      auto* rt = RectTransform::Require(w);
      rt->SetAnchors({0, 0}, {0, 0});
      rt->SetSizeDelta({96, 84});
      rt->SetAnchoredPosition({60.0f + 100.0f * static_cast<float>(i % 10), 60.0f + 88.0f * static_cast<float>(i / 10)});
      auto* img = w->AddComponent<Image>();
      img->sprite = frame;
      img->color = Color{1, 1, 1, 0.85f};
      Object* l = Object::Create("Label", w);
      RectTransform::Require(l)->SetSizeDelta({96, 84});
      auto* t = l->AddComponent<Text>();
      t->text = "Item " + std::to_string(i);
      t->fontSize = 22;
      t->alignment = TextAnchor::MiddleCenter;
    }
    world->Step();  // wake everything, rasterise the glyphs once
  }
  ~BusyScene() {
    host.reset();
    world.reset();
  }
  [[nodiscard]] bool ok() const { return host && host->ok(); }
  [[nodiscard]] SdlRenderer& renderer() const { return *host->renderer(); }
};

// Processor time of the whole process (every thread: a GL driver that draws on threads of its own
// counts), in milliseconds.
double ProcessCpuMs() {
  timespec ts{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) * 1e-6;
}
// The same for the calling thread alone.
double ThreadCpuMs() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) * 1e-6;
}

// What one frame sent to SDL, replayed with bare calls.
struct RecordedFrame {
  struct Call {
    SDL_Texture* texture;
    std::vector<SDL_Vertex> vertices;
  };
  std::vector<Call> calls;
  int triangles = 0;

  explicit RecordedFrame(BusyScene& scene) {
    scene.renderer().SetDrawObserver([this](SDL_Texture* t, const SDL_Vertex* v, int n) {
      calls.push_back({t, std::vector<SDL_Vertex>(v, v + n)});
      triangles += n / 3;
    });
    scene.renderer().RenderFrame(*scene.world);
    scene.renderer().SetDrawObserver(nullptr);
  }
  void Draw(SDL_Renderer* r) const {
    SDL_SetRenderDrawColor(r, 128, 190, 240, 255);
    SDL_RenderClear(r);
    for (const Call& c : calls)
      SDL_RenderGeometry(r, c.texture, c.vertices.data(), static_cast<int>(c.vertices.size()), nullptr, 0);
    SDL_RenderFlush(r);
  }
};

void BM_RenderFrameEngine(benchmark::State& state) {
  BusyScene scene;
  for (auto _ : state) scene.renderer().RenderFrame(*scene.world);
  state.counters["triangles"] = scene.renderer().lastTriangleCount();
  state.counters["sdl_calls"] = scene.renderer().lastGeometryCalls();
  state.counters["mesh_renderers"] = scene.models;
}
BENCHMARK(BM_RenderFrameEngine)->Unit(benchmark::kMillisecond);

void BM_RenderFrameBareSdl(benchmark::State& state) {
  BusyScene scene;
  RecordedFrame frame(scene);
  for (auto _ : state) frame.Draw(scene.renderer().sdlRenderer());
  state.counters["triangles"] = frame.triangles;
  state.counters["sdl_calls"] = static_cast<double>(frame.calls.size());
}
BENCHMARK(BM_RenderFrameBareSdl)->Unit(benchmark::kMillisecond);

// Both in turn on the same scene; "ratio" is engine time over bare time.
void BM_RenderFrameRatio(benchmark::State& state) {
  BusyScene scene;
  RecordedFrame frame(scene);
  using Clock = std::chrono::steady_clock;
  double engine = 0, bare = 0;
  for (auto _ : state) {
    auto t0 = Clock::now();
    scene.renderer().RenderFrame(*scene.world);
    auto t1 = Clock::now();
    frame.Draw(scene.renderer().sdlRenderer());
    auto t2 = Clock::now();
    engine += std::chrono::duration<double, std::milli>(t1 - t0).count();
    bare += std::chrono::duration<double, std::milli>(t2 - t1).count();
  }
  auto n = static_cast<double>(state.iterations());
  state.counters["engine_ms"] = engine / n;
  state.counters["bare_ms"] = bare / n;
  state.counters["ratio"] = bare > 0 ? engine / bare : 0;
}
BENCHMARK(BM_RenderFrameRatio)->Unit(benchmark::kMillisecond);

// The same in a real window, each frame shown. "engine_ms" is the engine's frame and show, "bare_ms"
// the recorded calls straight to the window and a show, "texture_ms" the recorded calls into a
// screen texture copied to the window at the show (how the engine drew before). The "_cpu_ms"
// figures and "cpu_ratio" are the same in the whole process's processor time: the wall clock of a
// shown frame waits for the display, which hides what the frame costs; "_thread_cpu_ms" and
// "thread_cpu_ratio" count the main thread alone (the driver's own threads left out).
void BM_WindowFrameRatio(benchmark::State& state) {
  BusyScene scene(true);
  if (!scene.ok() || scene.renderer().offscreen()) {
    state.SkipWithError("no window: run under a display (xvfb-run)");
    return;
  }
  SDL_Renderer* r = scene.renderer().sdlRenderer();
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(r, &info) == 0) state.SetLabel(info.name);
  scene.renderer().RenderFrame(*scene.world);
  RecordedFrame frame(scene);
  scene.renderer().Present();
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(r, &w, &h);
  SDL_Texture* screen = SDL_CreateTexture(r, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, w, h);
  using Clock = std::chrono::steady_clock;
  double engine = 0, bare = 0, texture = 0, engineCpu = 0, bareCpu = 0, engineThread = 0, bareThread = 0;
  for (auto _ : state) {
    const double c0 = ProcessCpuMs(), m0 = ThreadCpuMs();
    auto t0 = Clock::now();
    scene.renderer().RenderFrame(*scene.world);
    scene.renderer().Present();
    auto t1 = Clock::now();
    const double c1 = ProcessCpuMs(), m1 = ThreadCpuMs();
    SDL_SetRenderTarget(r, nullptr);
    frame.Draw(r);
    SDL_RenderPresent(r);
    auto t2 = Clock::now();
    const double c2 = ProcessCpuMs(), m2 = ThreadCpuMs();
    engineCpu += c1 - c0;
    bareCpu += c2 - c1;
    engineThread += m1 - m0;
    bareThread += m2 - m1;
    SDL_SetRenderTarget(r, screen);
    frame.Draw(r);
    SDL_SetRenderTarget(r, nullptr);
    SDL_RenderClear(r);
    SDL_RenderCopy(r, screen, nullptr, nullptr);
    SDL_RenderPresent(r);
    auto t3 = Clock::now();
    engine += std::chrono::duration<double, std::milli>(t1 - t0).count();
    bare += std::chrono::duration<double, std::milli>(t2 - t1).count();
    texture += std::chrono::duration<double, std::milli>(t3 - t2).count();
  }
  if (screen) SDL_DestroyTexture(screen);
  auto n = static_cast<double>(state.iterations());
  state.counters["engine_ms"] = engine / n;
  state.counters["bare_ms"] = bare / n;
  state.counters["texture_ms"] = texture / n;
  state.counters["ratio"] = bare > 0 ? engine / bare : 0;
  state.counters["texture_ratio"] = bare > 0 ? texture / bare : 0;
  state.counters["engine_cpu_ms"] = engineCpu / n;
  state.counters["bare_cpu_ms"] = bareCpu / n;
  state.counters["cpu_ratio"] = bareCpu > 0 ? engineCpu / bareCpu : 0;
  state.counters["engine_thread_cpu_ms"] = engineThread / n;
  state.counters["bare_thread_cpu_ms"] = bareThread / n;
  state.counters["thread_cpu_ratio"] = bareThread > 0 ? engineThread / bareThread : 0;
  state.counters["triangles"] = frame.triangles;
}
BENCHMARK(BM_WindowFrameRatio)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vandrel
