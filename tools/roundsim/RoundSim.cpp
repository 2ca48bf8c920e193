// Plays many seeded rounds of the play scene headless with simulated players and prints, per player
// model, how level rounds and the endless world go. The scene's own values unless --set changes them.
//
//   vandrel_roundsim [--seeds N] [--levels 1,10,50] [--endless 60,120,300] [--models attentive,tapper,holder]
//                    [--set riseTime=1.2 ...]
#include <charconv>
#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Log.h"
#include "play/PlayerController.h"
#include "scenes/RoundTrial.h"
#include "scenes/SimulatedPlayer.h"

namespace vandrel {
namespace {

using Model = SimulatedPlayer::Model;

// The pieces are views into `s`, so its text must outlive them. An empty text gives an empty list,
// "1,,2" gives an empty middle piece, and a trailing comma adds nothing.
std::vector<std::string_view> SplitList(std::string_view s) {
  std::vector<std::string_view> out;
  while (!s.empty()) {
    const auto comma = s.find(',');
    out.push_back(s.substr(0, comma));
    if (comma == std::string_view::npos) break;
    s.remove_prefix(comma + 1);
  }
  return out;
}

template <typename T>
std::optional<T> Number(std::string_view s) {
  T v{};
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  // The whole text has to be the number: "12x" stops before its end and is refused, as are an
  // empty text and a value out of T's range.
  if (ec != std::errc{} || end != s.data() + s.size()) return std::nullopt;
  return v;
}

// The scene values a trial may change, by name.
float* Field(PlayerController& p, std::string_view name) {
  // The pointers lead into `p`, so the map is built anew for each controller, and a returned
  // pointer is good only while that controller lives.
  const std::map<std::string_view, float*> fields = {
      {"riseTime", &p.riseTime},
      {"standUpTime", &p.standUpTime},
      {"runTime", &p.runTime},
      {"launchRepeat", &p.launchRepeat},
      {"grendoSwimTime", &p.grendoSwimTime},
      {"grendoWaitTime", &p.grendoWaitTime},
      {"grendoLeaveTime", &p.grendoLeaveTime},
      {"grendoIntervalMin", &p.grendoIntervalMin},
      {"grendoIntervalStart", &p.grendoIntervalStart},
      {"grendoIntervalFloor", &p.grendoIntervalFloor},
      {"grendoIntervalDecay", &p.grendoIntervalDecay},
      {"grendoSpawnX", &p.grendoSpawn.x},
      {"grendoSpawnZ", &p.grendoSpawn.z},
      {"queueCapacity", &p.queueCapacity},
  };
  const auto it = fields.find(name);
  return it == fields.end() ? nullptr : it->second;
}

// Lets Parse check a name before any PlayerController exists. The list must match the keys in
// Field: a name missing here is refused on the command line, and one missing there is accepted but
// then skipped without a word when the values are set.
bool KnownField(std::string_view name) {
  for (std::string_view known : {"riseTime", "standUpTime", "runTime", "launchRepeat", "grendoSwimTime",
                                 "grendoWaitTime", "grendoLeaveTime", "grendoIntervalMin", "grendoIntervalStart",
                                 "grendoIntervalFloor", "grendoIntervalDecay", "grendoSpawnX", "grendoSpawnZ",
                                 "queueCapacity"})
    if (known == name) return true;
  return false;
}

// What one run plays, with the defaults for options not given. A list option replaces its default
// list instead of adding to it. `sets` is applied in order, so of two entries for one field the
// later wins.
struct Options {
  int seeds = 10;
  std::vector<int> levels{1, 10, 25, 50, 100};
  std::vector<double> endless{60, 120, 300};
  std::vector<Model> models{Model::Attentive, Model::SteadyTapper, Model::Holder};
  std::vector<std::pair<std::string, float>> sets;
};

// One bad option refuses the whole command line. An option that lacks its value falls through to
// the last branch and is refused as an unknown one is.
std::optional<Options> Parse(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    const std::string_view a = argv[i];
    const bool hasValue = i + 1 < argc;
    if (a == "--seeds" && hasValue) {
      const auto n = Number<int>(argv[++i]);
      if (!n || *n < 1) return std::nullopt;
      o.seeds = *n;
    } else if (a == "--levels" && hasValue) {
      // Cleared before the pieces are read, so an empty value leaves no levels and Run prints no
      // level rows.
      o.levels.clear();
      for (std::string_view s : SplitList(argv[++i])) {
        const auto n = Number<int>(s);
        if (!n || *n < 1 || *n > 200) return std::nullopt;
        o.levels.push_back(*n);
      }
    } else if (a == "--endless" && hasValue) {
      o.endless.clear();
      for (std::string_view s : SplitList(argv[++i])) {
        const auto n = Number<double>(s);
        if (!n || *n <= 0) return std::nullopt;
        o.endless.push_back(*n);
      }
    } else if (a == "--models" && hasValue) {
      o.models.clear();
      for (std::string_view s : SplitList(argv[++i])) {
        if (s == "attentive") o.models.push_back(Model::Attentive);
        else if (s == "tapper") o.models.push_back(Model::SteadyTapper);
        else if (s == "holder") o.models.push_back(Model::Holder);
        else return std::nullopt;
      }
    } else if (a == "--set" && hasValue) {
      const std::string_view kv = argv[++i];
      // For "riseTime=1.2" the split is at 8: the name is the first eight characters and the value
      // is read from position 9 on.
      const auto eq = kv.find('=');
      if (eq == std::string_view::npos) return std::nullopt;
      const auto v = Number<float>(kv.substr(eq + 1));
      if (!v || !KnownField(kv.substr(0, eq))) return std::nullopt;
      o.sets.emplace_back(std::string(kv.substr(0, eq)), *v);
    } else {
      return std::nullopt;
    }
  }
  return o;
}

int Run(const Options& o) {
  Log::SetConsoleLevel(LogLevel::Error);
  // Runs once for every round, since each trial hands over its own controller. Parse has already
  // checked the names, and the null test covers a name that Field lacks.
  const auto tune = [&o](PlayerController& p) {
    for (const auto& [name, value] : o.sets)
      if (float* f = Field(p, name)) *f = value;
  };
  // Shared by all models and levels, so the values line comes out once per run. Only level rounds
  // print it.
  bool shownValues = false;
  for (Model model : o.models) {
    std::printf("\n## %.*s\n\n", static_cast<int>(SimulatedPlayer::Name(model).size()), SimulatedPlayer::Name(model).data());
    std::printf("| round | target | won | mean score | mean s | mean eaten |\n|---|---|---|---|---|---|\n");
    for (int level : o.levels) {
      int won = 0, score = 0, eaten = 0, target = 0;
      double seconds = 0;
      // Every model and level plays the same seeds, 1 to N, so a difference between rows does not
      // come from a different choice of seeds.
      for (int seed = 1; seed <= o.seeds; ++seed) {
        RoundTrial::Setup setup;
        setup.model = model;
        setup.world = 1;
        setup.level = level;
        setup.seed = static_cast<std::uint32_t>(seed);
        setup.maxSeconds = 600;
        setup.tune = [&](PlayerController& p) {
          // The overrides go in first, so the line printed below shows the values the round is
          // given, not the scene's own.
          tune(p);
          if (shownValues) return;
          shownValues = true;
          std::printf("values: rise %.2f, stand up %.2f, run %.2f, repeat %.2f, swim %.2f, wait %.2f, leave %.2f, "
                      "interval %.2f..%.2f floor %.2f decay %.3f, spawn (%.1f, %.1f), queue %.0f\n",
                      p.riseTime, p.standUpTime, p.runTime, p.launchRepeat, p.grendoSwimTime, p.grendoWaitTime,
                      p.grendoLeaveTime, p.grendoIntervalMin, p.grendoIntervalStart, p.grendoIntervalFloor,
                      p.grendoIntervalDecay, p.grendoSpawn.x, p.grendoSpawn.z, p.queueCapacity);
        };
        const RoundTrial::Result r = RoundTrial::Play(setup, VANDREL_ASSETS_DIR);
        won += r.won ? 1 : 0;
        score += r.score;
        eaten += r.eaten;
        seconds += r.seconds;
        // Not summed: the row shows the target of the last seed played.
        target = r.target;
      }
      // A double, so the means of the integer sums keep their fraction: a score of 25 over 10
      // seeds prints as 2.5. Parse refuses fewer than one seed, so this is not zero.
      const double n = o.seeds;
      std::printf("| world 1, level %d | %d | %d/%d | %.1f | %.1f | %.1f |\n", level, target, won, o.seeds, score / n,
                  seconds / n, eaten / n);
      std::fflush(stdout);
    }
    // Without this, back() below would be called on an empty list.
    if (o.endless.empty()) continue;
    std::printf("\n| endless world | mean score | rounds over by then |\n|---|---|---|\n");
    std::vector<double> sums(o.endless.size(), 0);
    std::vector<int> over(o.endless.size(), 0);
    for (int seed = 1; seed <= o.seeds; ++seed) {
      RoundTrial::Setup setup;
      setup.model = model;
      setup.world = 0;
      setup.seed = static_cast<std::uint32_t>(seed);
      // One round per seed serves all the checkpoints, instead of one round for each time. The
      // time limit is the last entry as typed, not the largest, so the list needs its longest time
      // last.
      setup.checkpoints = o.endless;
      setup.maxSeconds = o.endless.back();
      setup.tune = tune;
      const RoundTrial::Result r = RoundTrial::Play(setup, VANDREL_ASSETS_DIR);
      for (std::size_t i = 0; i < o.endless.size(); ++i) {
        // Relies on the result holding one score per checkpoint, in the order of the list.
        sums[i] += r.scoreAt[i];
        // Counts add up along the list: with 60,120,300 a round that ended at 90 s is counted at
        // 120 and 300 but not at 60.
        if (r.ended && r.seconds <= o.endless[i]) ++over[i];
      }
    }
    for (std::size_t i = 0; i < o.endless.size(); ++i)
      std::printf("| after %.0f s | %.1f | %d/%d |\n", o.endless[i], sums[i] / o.seeds, over[i], o.seeds);
    // Shows each finished table at once, even when stdout is a pipe or a file and buffered in
    // full.
    std::fflush(stdout);
  }
  return 0;
}

}  // namespace
}  // namespace vandrel

// Exits with 2 and the usage text when the options are refused, before any round is played, and
// otherwise with what Run returns, which is 0 however the rounds went.
int main(int argc, char** argv) {
  const auto options = vandrel::Parse(argc, argv);
  if (!options) {
    std::fprintf(stderr,
                 "usage: vandrel_roundsim [--seeds N] [--levels 1,10,50] [--endless 60,120,300]\n"
                 "                        [--models attentive,tapper,holder] [--set field=value ...]\n");
    return 2;
  }
  return vandrel::Run(*options);
}
