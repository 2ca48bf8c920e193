/*
 * Times the making of the game's models, stickers, sounds and sprites, and then what a frame costs
 * once models exist. The model and sticker benchmarks build a world, register the resources and
 * load by path, in that order, on every iteration. Sounds and sprites are made by direct calls
 * that need no world. The last benchmark sets its scene up once and times only the frames.
 */
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Object.h"
#include "platform/core/Resources.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/ui/Sprite.h"
#include "scenes/resources/GameResources.h"
#include "scenes/resources/GameSounds.h"
#include "scenes/resources/GameSprites.h"

namespace vandrel {
namespace {

WorldSettings BenchSettings() {
  WorldSettings s;
  s.persistentDataPath = "/tmp/vandrel-bench";
  return s;
}

// What a fresh start pays when the first round asks for them: all 57 figures, the random one and
// the six grendos, in a new world each time so nothing is cached.
void BM_BuildAllFiguresAndGrendos(benchmark::State& state) {
  for (auto _ : state) {
    // Built and destroyed inside the timed loop, so the world's own setup, registration and
    // teardown count in the result too.
    World world(BenchSettings());
    RegisterGameResources(world.resources());
    for (int n = 0; n < GameResources::kFigureCount; ++n)
      benchmark::DoNotOptimize(Resources::Load(GameResources::FigurePath(n)));
    benchmark::DoNotOptimize(Resources::Load(GameResources::kRandomFigure));
    // Grendo numbers run from 1 up to and including the count, while figure numbers start at 0.
    for (int n = 1; n <= GameResources::kGrendoCount; ++n)
      benchmark::DoNotOptimize(Resources::Load(GameResources::GrendoPath(n)));
  }
}
BENCHMARK(BM_BuildAllFiguresAndGrendos)->Unit(benchmark::kMillisecond);

void BM_BuildAllStickers(benchmark::State& state) {
  for (auto _ : state) {
    World world(BenchSettings());
    RegisterGameResources(world.resources());
    for (int m = 0; m < GameResources::kStickerCount; ++m)
      benchmark::DoNotOptimize(Resources::Load(GameResources::StickerPath(m)));
  }
}
BENCHMARK(BM_BuildAllStickers)->Unit(benchmark::kMillisecond);

void BM_SynthesiseEffects(benchmark::State& state) {
  // Looping entries are skipped; one iteration makes the whole set of the others, so the time is
  // for the set and not for one sound.
  for (auto _ : state)
    for (const GameSounds::Entry& e : GameSounds::Entries())
      if (!e.loop) benchmark::DoNotOptimize(GameSounds::Make(e.path));
}
BENCHMARK(BM_SynthesiseEffects)->Unit(benchmark::kMillisecond);

void BM_SynthesiseMusicTrack(benchmark::State& state) {
  // The label set below is this path, which tells the two rows apart in the report.
  const char* path = state.range(0) == 0 ? GameResources::kMenuMusic : GameResources::kGameMusic;
  for (auto _ : state) benchmark::DoNotOptimize(GameSounds::Make(path));
  state.SetLabel(path);
}
BENCHMARK(BM_SynthesiseMusicTrack)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_PaintAllSprites(benchmark::State& state) {
  for (auto _ : state) {
    for (const char* n : GameResources::kGameSprites) benchmark::DoNotOptimize(GameSprites::Paint(n));
    for (const char* n : GameResources::kIconSprites) benchmark::DoNotOptimize(GameSprites::Paint(n));
    for (const char* n : GameResources::kFrameSprites) benchmark::DoNotOptimize(GameSprites::Paint(n));
  }
}
BENCHMARK(BM_PaintAllSprites)->Unit(benchmark::kMillisecond);

// One frame of 20 figures and 10 grendos. Argument 0: nothing looks at them (a headless round), so
// no pose is worked out; 1: every part's world placement is read each frame, as drawing does.
void BM_FrameOfPosedModels(benchmark::State& state) {
  World world(BenchSettings());
  RegisterGameResources(world.resources());
  std::vector<Object*> models;
  for (int i = 0; i < 20; ++i) models.push_back(Object::Instantiate(*Resources::Load(GameResources::FigurePath(i))));
  // The remainder keeps the number within 1 to 6: i = 5 gives 6 and i = 6 gives 1 again, so
  // grendos 1 to 4 appear twice.
  for (int i = 0; i < 10; ++i) models.push_back(Object::Instantiate(*Resources::Load(GameResources::GrendoPath(i % 6 + 1))));
  // Gathered once before timing, so the walk through the children is not measured; the pointers
  // stay usable because the loop destroys no model.
  std::vector<Transform*> parts;
  for (Object* m : models)
    for (Transform* t : m->GetComponentsInChildren<Transform>()) parts.push_back(t);
  const bool drawn = state.range(0) == 1;
  // One frame is stepped untimed, so work done only on the first frame stays out of the figures.
  world.Step();
  for (auto _ : state) {
    world.Step();
    if (!drawn) continue;
    for (Transform* t : parts) benchmark::DoNotOptimize(t->localToWorldMatrix());
  }
  // Reported for both arguments, though with 0 none of these parts is read.
  state.counters["parts"] = static_cast<double>(parts.size());
}
BENCHMARK(BM_FrameOfPosedModels)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace vandrel
