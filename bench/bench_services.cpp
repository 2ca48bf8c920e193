#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "localisation/I18N.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Preferences.h"
#include "platform/core/SaveWriter.h"
#include "platform/core/World.h"
#include "services/GlobalHelper.h"
#include "services/SoundManager.h"

namespace vandrel {
namespace {

WorldSettings BenchSettings() {
  WorldSettings s;
  s.persistentDataPath = "/tmp/vandrel-bench-services";
  // The shipped data beside this source file.
  s.dataPath = (std::filesystem::path(__FILE__).parent_path().parent_path() / "assets").string();
  return s;
}

// Launch, score and bite sounds in a busy round: 30 accepted one-shots a frame of one sound, each a
// task that lives 0.7 of a 0.4 s clip, with the limit refusing the rest.
void BM_SoundOneShotsPerFrame(benchmark::State& state) {
  Log::SetConsoleLevel(LogLevel::Error);
  World world(BenchSettings());
  Object* obj = Object::Create("Sound");
  obj->AddComponent<AudioSource>();
  obj->AddComponent<AudioSource>();
  auto* sm = obj->AddComponent<SoundManager>();
  sm->scoreSound.clip = AudioClip::CreateSilent("score", 0.4f);
  sm->eatenSound.clip = AudioClip::CreateSilent("eaten", 0.4f);
  world.Step(1.0 / 60.0);
  for (auto _ : state) {
    for (int i = 0; i < 15; ++i) {
      sm->PlaySound(sm->scoreSound, false, true, 1.0f);
      sm->PlaySound(sm->eatenSound, true, true, 1.0f);
    }
    world.Step(1.0 / 60.0);
  }
  state.SetItemsProcessed(state.iterations() * 30);
}
BENCHMARK(BM_SoundOneShotsPerFrame);

// Lookups in the shipped language file, the way the HUD and result screens ask for texts.
void BM_TranslateShippedKeys(benchmark::State& state) {
  Log::SetConsoleLevel(LogLevel::Error);
  World world(BenchSettings());
  Object::Create("I18N")->AddComponent<I18N>();
  I18N* manager = I18N::GetInstance();
  manager->SetLanguage(GameLanguage::GR);
  const std::vector<std::string> keys = {"^success", "^game_over", "^high_score", "^winner", "^nowhere"};
  const std::vector<std::string> args = {"12"};
  for (auto _ : state) {
    for (const auto& key : keys) benchmark::DoNotOptimize(manager->GetValueWithParams(key, args));
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(keys.size()));
}
BENCHMARK(BM_TranslateShippedKeys);

// The peer check hashes every datagram: a typical pose message.
void BM_HashStringOfAPoseMessage(benchmark::State& state) {
  const std::string text = "POS12_0.12345_1.5_-3.25_0_90_0_17_1712345678.12345|m3q8z1v7k4t";
  for (auto _ : state) benchmark::DoNotOptimize(GlobalHelper::HashString(text));
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_HashStringOfAPoseMessage);

// A won level: the record is rewritten (whole file, atomically) and rehashed, with 50 worlds in the
// file. Timed is the frame's part; the writer's disk work between rounds is not.
void BM_WriteLevelRecordWithRehash(benchmark::State& state) {
  Log::SetConsoleLevel(LogLevel::Error);
  World world(BenchSettings());
  (void)Files::CreateDirectories(world.settings().persistentDataPath);
  GlobalHelper::levelDataPath() = Files::Join(world.settings().persistentDataPath, GlobalHelper::levelDataFileName);
  for (int w = 0; w < 50; ++w) GlobalHelper::WriteLevelRecord(w, 1, 1, 0, false);
  int level = 1;
  for (auto _ : state) {
    GlobalHelper::WriteLevelRecord(25, level, level, 0, true);
    level = level % 200 + 1;
    state.PauseTiming();
    (void)SaveWriter::Flush();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_WriteLevelRecordWithRehash);

// A figure's new record saves the store in the frame: handed to the save writer (now) against
// written and synced in the frame (before), the same snapshot of 40 values.
void BM_PreferencesSaveInAFrame(benchmark::State& state) {
  Log::SetConsoleLevel(LogLevel::Error);
  const bool inTheFrame = state.range(0) == 1;
  World world(BenchSettings());
  for (int i = 0; i < 40; ++i) Preferences::SetInt("key" + std::to_string(i), i);
  int score = 0;
  for (auto _ : state) {
    Preferences::SetInt("BestScore", ++score);
    if (inTheFrame) {
      (void)Files::WriteText(world.preferences().filePath(), world.preferences().Serialize());
    } else {
      (void)Preferences::Save();
    }
  }
  (void)SaveWriter::Flush();
  state.SetLabel(inTheFrame ? "before: written and synced in the frame" : "now: handed to the save writer");
}
BENCHMARK(BM_PreferencesSaveInAFrame)->Arg(1)->Arg(0);

}  // namespace
}  // namespace vandrel
