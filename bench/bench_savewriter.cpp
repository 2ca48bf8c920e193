// The save writer's cost per durable write: what its thread and the hand-over spend in processor
// time, on the same disk folder the game's data lives on.
#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <string>
#include <thread>

#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "platform/core/Preferences.h"
#include "platform/core/SaveWriter.h"

namespace vandrel {
namespace {

double ProcessCpuSeconds() {
  timespec ts{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

class DataFolder {
 public:
  DataFolder() {
    char pattern[] = "/tmp/vandrel-bench-save-XXXXXX";
    const char* dir = mkdtemp(pattern);
    dir_ = dir ? dir : "/tmp";
  }
  ~DataFolder() {
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  [[nodiscard]] const std::string& dir() const { return dir_; }

 private:
  std::string dir_;
};

// A fresh player's preferences as the round saves them (records, coins, a few settings).
PreferenceStore FreshPlayerStore(const std::string& path) {
  PreferenceStore store(path);
  for (int i = 0; i < 12; ++i) store.SetInt("BestScore_" + std::to_string(i), 100 * i);
  store.SetInt("Coins", 250);
  store.SetInt("PlayTimes", 3);
  store.SetString("Language", "EN");
  store.SetString("PlayerName", "player");
  return store;
}

// Every snapshot waited for before the next (argument 1: one write per hand-over, as a round's
// records come; the wait sleeps out the writer's pause between two writes of one file, then polls,
// as a frame loop would look), or 64 handed over at once (argument 0: the writer merges what
// waits); flushed after the 64. The counter is the whole process's
// processor time per write that reached the disk.
void BM_SaveWriterDurableWrite(benchmark::State& state) {
  Log::SetConsoleLevel(LogLevel::Error);
  const bool eachFlushed = state.range(0) == 1;
  DataFolder folder;
  PreferenceStore store = FreshPlayerStore(Files::Join(folder.dir(), "prefs.txt"));
  (void)SaveWriter::Flush();
  const std::uint64_t written0 = SaveWriter::WrittenCount();
  const double cpu0 = ProcessCpuSeconds();
  int score = 0;
  for (auto _ : state) {
    for (int i = 0; i < 64; ++i) {
      store.SetInt("BestScore_0", ++score);
      const std::uint64_t before = SaveWriter::WrittenCount();
      store.Save();
      if (eachFlushed) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        while (SaveWriter::WrittenCount() == before) std::this_thread::sleep_for(std::chrono::microseconds(200));
      }
    }
    (void)SaveWriter::Flush();
  }
  const double cpu = ProcessCpuSeconds() - cpu0;
  const auto writes = static_cast<double>(SaveWriter::WrittenCount() - written0);
  state.counters["writes"] = writes;
  state.counters["cpu_us_per_write"] = writes > 0 ? cpu * 1e6 / writes : 0;
  state.counters["bytes"] = static_cast<double>(store.Serialize().size());
}
BENCHMARK(BM_SaveWriterDurableWrite)->ArgName("each_flushed")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// The main thread's part of a save: the snapshot made and handed over.
void BM_PreferencesSerialize(benchmark::State& state) {
  PreferenceStore store = FreshPlayerStore("");
  for (auto _ : state) benchmark::DoNotOptimize(store.Serialize());
}
BENCHMARK(BM_PreferencesSerialize);

}  // namespace
}  // namespace vandrel
