// Start to the first drawn menu in a real window, at real pace, as the program starts: a fresh process
// each time (forked before anything of SDL or the fonts is touched), the boot scene, its loading screen,
// until the first frame of "MainScene" is shown. Beside it the old start, which made every sound before
// the first frame and gave the load ten frames of waiting. Needs a display (e.g. under xvfb-run);
// skipped without one.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include <sys/wait.h>
#include <unistd.h>

#include "platform/audio/AudioClip.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"
#include "platform/desktop/DesktopServices.h"
#include "platform/sdl/SdlHost.h"
#include "platform/sdl/SdlUrlOpener.h"
#include "scenes/GameScenes.h"
#include "scenes/resources/GameSounds.h"
#include "scenes/resources/GameSprites.h"

namespace vandrel {
namespace {

using Clock = std::chrono::steady_clock;

// One start in this (fresh) process: milliseconds to the first shown menu frame, or below 0.
double StartToMenu(bool mute, bool oldStart, const std::string& folder) {
  const auto t0 = Clock::now();
  Log::SetConsoleLevel(LogLevel::Error);
  WorldSettings s;
  s.persistentDataPath = folder;
  s.dataPath = VANDREL_ASSETS_DIR;
  World world(s);
  if (!oldStart) {
    RegisterGameScenes(world);
    GameSprites::PaintAhead(world.resources());
  }
  SdlHostOptions o;
  o.audio = !mute;
  SdlHost host(world, o);
  if (!host.ok() || host.offscreen()) return -1;
  DesktopServices::Install(world, std::make_shared<SdlUrlOpener>(true));
  if (oldStart) RegisterGameScenes(world);
  if (oldStart)
    for (const GameSounds::Entry& e : GameSounds::Entries()) {
      std::string path = e.path;
      world.resources().RegisterAsset<AudioClip>(path, [path] { return GameSounds::Make(path); });
    }
  if (!oldStart) world.settings().asyncLoadFrames = SdlHost::kWindowLoadFrames;
  world.LoadSceneNow("BootScene");
  // The program's own loop: a frame of 1/60 s at most, the rest of it waited.
  auto last = Clock::now();
  for (int frame = 0; frame < 600; ++frame) {
    if (!host.PumpEvents()) return -1;
    const auto now = Clock::now();
    const double dt = std::clamp(std::chrono::duration<double>(now - last).count(), 0.001, 0.1);
    last = now;
    host.RunFrame(dt);
    if (world.activeScene() && world.activeScene()->name() == "MainScene")
      return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
    const double spent = std::chrono::duration<double>(Clock::now() - last).count();
    if (spent < 1.0 / 60) std::this_thread::sleep_for(std::chrono::duration<double>(1.0 / 60 - spent));
  }
  return -1;
}

// Runs one start in a child process and reads its figure back through a pipe.
double StartInChild(bool mute, bool oldStart) {
  char folder[] = "/tmp/vandrel-bench-start-XXXXXX";
  if (mkdtemp(folder) == nullptr) return -1;
  int fds[2];
  if (pipe(fds) != 0) return -1;
  const pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    const double ms = StartToMenu(mute, oldStart, folder);
    (void)!write(fds[1], &ms, sizeof ms);
    _exit(0);  // no teardown: only the start is measured
  }
  close(fds[1]);
  double ms = -1;
  if (pid < 0 || read(fds[0], &ms, sizeof ms) != static_cast<ssize_t>(sizeof ms)) ms = -1;
  close(fds[0]);
  if (pid > 0) waitpid(pid, nullptr, 0);
  std::error_code ec;
  std::filesystem::remove_all(folder, ec);
  return ms;
}

// "start_ms" the start as the game does it, "before_ms" the old start, interleaved; range(0) 1 is muted.
void BM_StartToFirstMenu(benchmark::State& state) {
  const bool mute = state.range(0) != 0;
  if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
    state.SkipWithError("no display: run under xvfb-run");
    return;
  }
  double now = 0, before = 0;
  int runs = 0;
  for (auto _ : state) {
    const double a = StartInChild(mute, false);
    const double b = StartInChild(mute, true);
    if (a < 0 || b < 0) {
      state.SkipWithError("no window could be opened");
      return;
    }
    now += a;
    before += b;
    ++runs;
  }
  state.counters["start_ms"] = now / runs;
  state.counters["before_ms"] = before / runs;
  state.SetLabel(mute ? "muted" : "with sound");
}
BENCHMARK(BM_StartToFirstMenu)->Arg(0)->Arg(1)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace vandrel
