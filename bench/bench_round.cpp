// Whole rounds of "MainScene" on the headless world: how fast the simulation runs, and what one frame
// of a busy round costs to draw off screen.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/SaveWriter.h"
#include "platform/core/World.h"
#include "menus/StickSceneController.h"
#include "menus/ZelkPanelMakerX.h"
#include "platform/render/RenderModule.h"
#include "menus/LevelSceneController.h"
#include "platform/core/Input.h"
#include "multiplayer/P2PPeer.h"
#include "multiplayer/PlayerP2PNet.h"
#include "multiplayer/ZelkP2PNet.h"
#include "play/BlockManager.h"
#include "play/MainController.h"
#include "play/PlayerController.h"
#include "play/ScoreManager.h"
#include "platform/audio/AudioClip.h"
#include "scenes/resources/GameSounds.h"
#include "scenes/GameScenes.h"
#include "scenes/ScriptedPlayer.h"
#include "services/GlobalHelper.h"
#include "services/LevelRecord.h"

// The drawing benchmark needs the SDL backend, whose include path comes with its library.
#if __has_include(<SDL.h>)
#define VANDREL_BENCH_HAS_SDL 1
#include "platform/sdl/SdlHost.h"
#include "platform/sdl/SdlRenderer.h"
#endif

namespace vandrel {
namespace {

double CpuSeconds(clockid_t clock) {
  timespec ts{};
  clock_gettime(clock, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

// A world of its own with a throw-away data folder, the game's scenes, and "MainScene" open.
class RoundWorld {
 public:
  RoundWorld() {
    char pattern[] = "/tmp/vandrel-bench-XXXXXX";
    const char* dir = mkdtemp(pattern);
    dataDir_ = dir ? dir : "/tmp";
    WorldSettings s;
    s.persistentDataPath = dataDir_;
    s.dataPath = (std::filesystem::path(__FILE__).parent_path().parent_path() / "assets").string();
    s.randomSeed = 7;
    world_ = std::make_unique<World>(s);
    PlayerController::ResetRunState();
    GlobalHelper::coinsCache() = -1;
    GlobalHelper::playTimesCache() = -1;
    MainController::playTimeAccumulator() = 0;
    RegisterGameScenes(*world_);
  }
  ~RoundWorld() {
    world_.reset();
    std::error_code ec;
    std::filesystem::remove_all(dataDir_, ec);
  }

  World& world() { return *world_; }
  void Open() {
    world_->LoadSceneNow("MainScene");
    world_->Step();
    world_->Step();
  }
  // The start makes its clips on threads of their own; waits until they are all made.
  void SettleStart() {
    for (const GameSounds::Entry& e : GameSounds::Entries())
      if (auto clip = world_->resources().LoadAsset<AudioClip>(e.path)) (void)clip->samples();
  }
  void StartRound() {
    if (MainController::instance) MainController::instance->gameState = GameState::Over;
    if (PlayerController* pc = PlayerController::instance.get()) pc->StartRound();
  }
  [[nodiscard]] bool RoundRunning() const {
    return MainController::instance && MainController::instance->gameState == GameState::Running;
  }

 private:
  std::string dataDir_;
  std::unique_ptr<World> world_;
};

// 300 s of an endless round with a careful scripted player (it launches between grendos); a round that
// ends early is started again, so every iteration simulates the same 300 s of play. With argument 1
// the start's clips are all made before the round (the start is not what is measured); with 0 the
// round begins at once and the threads still making them count in the process's time.
void BM_EndlessRound300Seconds(benchmark::State& state) {
  const bool settled = state.range(0) == 1;
  Log::SetConsoleLevel(LogLevel::Warning);
  double simulated = 0;
  std::int64_t launches = 0;
  std::int64_t score = 0;
  double processCpu = 0, threadCpu = 0;
  std::uint64_t saves = 0;
  std::unique_ptr<RoundWorld> round;
  std::unique_ptr<ScriptedPlayer> player;
  for (auto _ : state) {
    // Setting up (and tearing down the last world) is not what is measured.
    state.PauseTiming();
    player.reset();
    round.reset();
    round = std::make_unique<RoundWorld>();
    round->Open();
    player = std::make_unique<ScriptedPlayer>(round->world());
    player->careful = true;
    if (settled) round->SettleStart();
    round->StartRound();
    state.ResumeTiming();
    const std::uint64_t saves0 = SaveWriter::WrittenCount();
    const double process0 = CpuSeconds(CLOCK_PROCESS_CPUTIME_ID);
    const double thread0 = CpuSeconds(CLOCK_THREAD_CPUTIME_ID);
    const double start = round->world().time();
    while (round->world().time() - start < 300.0) {
      if (!round->RoundRunning()) {
        if (ScoreManager* sm = ScoreManager::instance.get()) score += sm->GetScore();
        round->StartRound();
      }
      player->Step();
      round->world().Step();
    }
    processCpu += CpuSeconds(CLOCK_PROCESS_CPUTIME_ID) - process0;
    saves += SaveWriter::WrittenCount() - saves0;
    threadCpu += CpuSeconds(CLOCK_THREAD_CPUTIME_ID) - thread0;
    if (ScoreManager* sm = ScoreManager::instance.get()) score += sm->GetScore();
    simulated += round->world().time() - start;
    launches += player->launches();
  }
  state.counters["sim_s_per_cpu_s"] = benchmark::Counter(simulated, benchmark::Counter::kIsRate);
  // Times real time in the whole process's processor time (threads beside the frame loop included)
  // and in the frame loop's own thread.
  state.counters["x_real_process_cpu"] = processCpu > 0 ? simulated / processCpu : 0;
  state.counters["x_real_thread_cpu"] = threadCpu > 0 ? simulated / threadCpu : 0;
  // The same two figures on main before the transform caches, the kept contact pairs and the
  // canvas list (a quiet machine).
  state.counters["before_x_real_process_cpu"] = 3289;
  state.counters["before_x_real_thread_cpu"] = 3676;
  // Durable saves the round asked for (a new record, coins), written by the save writer's thread
  // while the round ran: their file-system work counts in the process's time.
  state.counters["saves_written"] = benchmark::Counter(static_cast<double>(saves), benchmark::Counter::kAvgIterations);
  // Measured the same way on main before the lazy waves, the per-hook passes, lazy posing and the
  // contact sweep (a loaded 15-core machine, median of interleaved runs).
  state.counters["before_sim_s_per_cpu_s"] = 200;
  state.counters["launches"] = benchmark::Counter(static_cast<double>(launches), benchmark::Counter::kAvgIterations);
  state.counters["score"] = benchmark::Counter(static_cast<double>(score), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_EndlessRound300Seconds)->ArgName("start_settled")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(3);

double ThreadCpuMs() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) * 1e-6;
}

// The wall time of each frame's logic over a whole 300 s round (no drawing): the median, the 99th
// percentile and the worst frame, the one that sets a record and saves it included. Argument 0 is
// the careful player, 1 the reckless one (more launches, bites and lost rounds).
void BM_FrameLogicPercentiles(benchmark::State& state) {
  Log::SetConsoleLevel(LogLevel::Warning);
  const bool reckless = state.range(0) == 1;
  std::vector<double> frameMs, cpuMs;
  for (auto _ : state) {
    state.PauseTiming();
    RoundWorld round;
    round.Open();
    ScriptedPlayer player(round.world());
    player.careful = !reckless;
    player.tapInterval = reckless ? 0.25 : 0.3;
    round.StartRound();
    frameMs.clear();
    cpuMs.clear();
    frameMs.reserve(18000);
    cpuMs.reserve(18000);
    state.ResumeTiming();
    const double start = round.world().time();
    while (round.world().time() - start < 300.0) {
      if (!round.RoundRunning()) round.StartRound();
      player.Step();
      const auto t0 = std::chrono::steady_clock::now();
      const double cpu0 = ThreadCpuMs();
      round.world().Step();
      frameMs.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
      cpuMs.push_back(ThreadCpuMs() - cpu0);
    }
  }
  std::sort(frameMs.begin(), frameMs.end());
  std::sort(cpuMs.begin(), cpuMs.end());
  auto quantile = [](const std::vector<double>& v, double q) {
    return v.empty() ? 0.0 : v[std::min(v.size() - 1, static_cast<std::size_t>(q * static_cast<double>(v.size())))];
  };
  auto at = [&](double q) { return quantile(frameMs, q); };
  // The same frames in this thread's processor time: on a busy machine the wall clock also counts
  // the frames the scheduler happened to interrupt.
  state.counters["cpu_p99_ms"] = quantile(cpuMs, 0.99);
  state.counters["cpu_max_ms"] = cpuMs.empty() ? 0.0 : cpuMs.back();
  state.counters["median_ms"] = at(0.5);
  state.counters["p99_ms"] = at(0.99);
  state.counters["p999_ms"] = at(0.999);
  state.counters["max_ms"] = frameMs.empty() ? 0.0 : frameMs.back();
  state.counters["frames"] = static_cast<double>(frameMs.size());
  // The same figures on main before the frame loop was made faster and the saves left the frame.
  state.counters["before_p99_ms"] = reckless ? 0.48 : 0.15;
  state.counters["before_max_ms"] = reckless ? 86.0 : 30.0;
}
BENCHMARK(BM_FrameLogicPercentiles)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1);

#ifdef VANDREL_BENCH_HAS_SDL
// One frame of a busy moment drawn off screen: the queue full, figures climbing and running, grendos
// waiting and swimming in, the HUD on top.
// Steps a reckless round (it launches at every chance) for `frames` frames; returns the frame with the
// most figures and grendos on the field, and that number.
std::pair<int, int> PlayReckless(RoundWorld& round, int frames) {
  round.Open();
  ScriptedPlayer player(round.world());
  player.careful = false;
  player.tapInterval = 0.25;
  round.StartRound();
  std::pair<int, int> busiest{0, -1};
  for (int frame = 1; frame <= frames && round.RoundRunning(); ++frame) {
    player.Step();
    round.world().Step();
    const PlayerController* pc = PlayerController::instance.get();
    const int busy = static_cast<int>(pc->sticks().size() + pc->grendos().size());
    if (busy > busiest.second) busiest = {frame, busy};
  }
  return busiest;
}

void BM_BusiestRoundFrameOffscreen(benchmark::State& state) {
  Log::SetConsoleLevel(LogLevel::Warning);
  // The same seed plays the same round: find the busiest frame once, then play up to it again.
  int frame = 0, busy = 0;
  {
    RoundWorld probe;
    std::tie(frame, busy) = PlayReckless(probe, 60 * 20);
  }
  RoundWorld round;
  SdlHostOptions options;
  options.offscreen = true;
  options.audio = false;
  SdlHost host(round.world(), options);
  if (!host.ok()) {
    state.SkipWithError("no off-screen renderer");
    return;
  }
  PlayReckless(round, frame);
  SdlRenderer* renderer = host.renderer();
  for (auto _ : state) renderer->RenderFrame(round.world());
  state.counters["triangles"] = renderer->lastTriangleCount();
  state.counters["draw_calls"] = renderer->lastGeometryCalls();
  state.counters["objects"] = busy;
}
BENCHMARK(BM_BusiestRoundFrameOffscreen)->Unit(benchmark::kMillisecond);
// Frames at the busiest moment of a round (the benchmark above), stepped whole (logic and drawing):
// milliseconds a frame, or -1 without an off-screen renderer.
double BusiestRoundStepMs() {
  using Clock = std::chrono::steady_clock;
  int frame = 0;
  {
    RoundWorld probe;
    frame = PlayReckless(probe, 60 * 20).first;
  }
  RoundWorld round;
  SdlHostOptions options;
  options.offscreen = true;
  options.audio = false;
  SdlHost host(round.world(), options);
  if (!host.ok()) return -1;
  PlayReckless(round, frame - 10);
  constexpr int kFrames = 20;
  const auto t0 = Clock::now();
  for (int i = 0; i < kFrames; ++i) round.world().Step();
  return std::chrono::duration<double, std::milli>(Clock::now() - t0).count() / kFrames;
}

// One frame (logic and drawing, off screen) of "StickScene" in which the character strip ends a coast
// and snaps onto the next page: the page window moves on, a new page is built and the large preview
// is replaced. Beside it, frames at the busiest moment of a round (the benchmark above), stepped the
// same way; "ratio" is the strip's frame over the round's.
void BM_StickSceneSnapFrameOffscreen(benchmark::State& state) {
  Log::SetConsoleLevel(LogLevel::Warning);
  using Clock = std::chrono::steady_clock;
  SdlHostOptions options;
  options.offscreen = true;
  options.audio = false;
  const double roundMs = BusiestRoundStepMs();
  if (roundMs < 0) {
    state.SkipWithError("no off-screen renderer");
    return;
  }

  RoundWorld gallery;
  SdlHost host(gallery.world(), options);
  if (!host.ok()) {
    state.SkipWithError("no off-screen renderer");
    return;
  }
  gallery.world().LoadSceneNow("StickScene");
  for (int i = 0; i < 6; ++i) gallery.world().Step();
  ZelkPanelMakerX* strip = StickSceneController::instance->panelMaker.get();
  double snapMs = 0;
  int page = 1;
  for (auto _ : state) {
    state.PauseTiming();
    // Just past half way to the next page, with the last of a coast left: this frame snaps forward.
    page = page >= strip->pageCount - 2 ? 1 : page + 1;
    strip->scrollX = -(static_cast<float>(page) - 0.45f) * strip->pageWidth * static_cast<float>(strip->direction);
    strip->inertia = 0.001f;
    strip->inertiaSign = 1;
    state.ResumeTiming();
    const auto t0 = Clock::now();
    gallery.world().Step();
    snapMs += std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
  }
  const auto n = static_cast<double>(state.iterations());
  state.counters["snap_frame_ms"] = snapMs / n;
  state.counters["round_frame_ms"] = roundMs;
  state.counters["ratio"] = roundMs > 0 ? snapMs / n / roundMs : 0;
  state.counters["page"] = strip->currentPage;
}
BENCHMARK(BM_StickSceneSnapFrameOffscreen)->Unit(benchmark::kMillisecond);
// One frame of "LevelScene" (logic and drawing) on the level grid of a finished world, all 200 levels
// open, while a finger holds and drags it up and down; beside it the round's busiest frames, stepped
// the same way, and the ratio of the two.
void BM_LevelGridDragFrameOffscreen(benchmark::State& state) {
  Log::SetConsoleLevel(LogLevel::Warning);
  using Clock = std::chrono::steady_clock;
  const double roundMs = BusiestRoundStepMs();
  RoundWorld menus;
  SdlHostOptions options;
  options.offscreen = true;
  options.audio = false;
  SdlHost host(menus.world(), options);
  if (roundMs < 0 || !host.ok()) {
    state.SkipWithError("no off-screen renderer");
    return;
  }
  World& world = menus.world();
  GlobalHelper::WriteLevelRecord(0, 1, 201, 0, true);
  world.LoadSceneNow("LevelScene");
  world.Step();
  LevelSceneController::instance->SwitchToPanel(1);
  for (int i = 0; i < 4; ++i) world.Step();
  Vector2 finger{270, 300};
  world.input().PressPointer(finger);
  world.Step();
  int step = 0;
  double levelMs = 0;
  for (auto _ : state) {
    // 40 frames up, 40 down: the grid keeps scrolling inside its bounds, pages come and go.
    finger.y += (step++ / 40) % 2 == 0 ? 14.0f : -14.0f;
    world.input().MovePointer(finger);
    const auto t0 = Clock::now();
    world.Step();
    levelMs += std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
  }
  levelMs /= static_cast<double>(state.iterations());
  state.counters["level_frame_ms"] = levelMs;
  state.counters["round_frame_ms"] = roundMs;
  state.counters["ratio"] = roundMs > 0 ? levelMs / roundMs : 0;
  state.counters["pages"] = static_cast<double>(LevelSceneController::instance->List(1)->builtPages.size());
  // What the last frame sent: SDL calls, interface triangles drawn, and triangles left out unseen.
  state.counters["draw_calls"] = host.renderer()->lastGeometryCalls();
  state.counters["canvas_triangles"] = host.renderer()->lastCanvasTriangleCount();
  state.counters["culled_triangles"] = host.renderer()->lastCulledTriangles();
}
BENCHMARK(BM_LevelGridDragFrameOffscreen)->Unit(benchmark::kMillisecond);
// One frame (logic and drawing, off screen) of a room round with 15 other players whose avatars
// stream their poses (each 20 a second, the pose interval), beside the round's busiest single-player
// frames stepped the same way; "ratio" is the peer frame over the single-player one.
void BM_PeerRoundFrame15AvatarsOffscreen(benchmark::State& state) {
  Log::SetConsoleLevel(LogLevel::Warning);
  using Clock = std::chrono::steady_clock;
  const double roundMs = BusiestRoundStepMs();
  RoundWorld room;
  SdlHostOptions options;
  options.offscreen = true;
  options.audio = false;
  SdlHost host(room.world(), options);
  if (roundMs < 0 || !host.ok()) {
    state.SkipWithError("no off-screen renderer");
    return;
  }
  room.Open();
  ZelkP2PNet* net = ZelkP2PNet::instance.get();
  PlayerP2PNet* session = PlayerP2PNet::instance.get();
  if (!net || !session) {
    state.SkipWithError("no multiplayer components in the play scene");
    return;
  }
  constexpr int kPeers = 15;
  // Addresses of nobody: with no socket open every send stays in the game, but costs its task.
  for (int i = 0; i <= kPeers; ++i) net->AddPeer("127.0.0.1," + std::to_string(30000 + i));
  net->selfIndex = 0;
  net->matchKind = 1;
  net->isRoomOwner = true;
  net->pairwiseMatch = false;
  PlayerController::instance->peerMode = 1;
  room.StartRound();
  for (int i = 1; i <= kPeers; ++i) session->HandleNow("100" + std::to_string(i * 3), i);
  for (P2PPeer& p : net->peers) p.status = P2PPeerStatus::Playing;
  PlayerP2PNet::matchPhase = 2;
  room.world().Step();
  int seq = 0;
  float t = 1;
  auto feed = [&](int frame) {
    // A third of the players each frame: every player's pose once every three frames (0.05 s).
    for (int i = 1 + frame % 3; i <= kPeers; i += 3) {
      const float x = -2.0f + 0.01f * static_cast<float>(seq % 400);
      session->EnqueuePeerMessage("120" + std::to_string(x) + "_" + std::to_string(seq % 360) + "_" +
                                      std::to_string(0.1f * static_cast<float>(i)) + "_" + std::to_string(seq + 1) +
                                      "_" + std::to_string(t) + "_",
                                  i);
    }
    if (frame % 3 == 2) {
      ++seq;
      t += 0.05f;
    }
  };
  for (int f = 0; f < 30; ++f) {
    feed(f);
    room.world().Step();
  }
  int frame = 30;
  double peerMs = 0;
  for (auto _ : state) {
    feed(frame++);
    const auto t0 = Clock::now();
    room.world().Step();
    peerMs += std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
  }
  int avatars = 0;
  for (const P2PPeer& p : net->peers) avatars += p.avatar ? 1 : 0;
  const auto n = static_cast<double>(state.iterations());
  state.counters["peer_frame_ms"] = peerMs / n;
  state.counters["round_frame_ms"] = roundMs;
  state.counters["ratio"] = roundMs > 0 ? peerMs / n / roundMs : 0;
  state.counters["avatars"] = avatars;
  state.counters["phase"] = PlayerP2PNet::matchPhase;
}
BENCHMARK(BM_PeerRoundFrame15AvatarsOffscreen)->Unit(benchmark::kMillisecond);
#endif

}  // namespace
}  // namespace vandrel
