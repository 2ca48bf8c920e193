// The game on a desktop: a window (or an off-screen surface), the boot scene, and the host's options.
#include <SDL.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "app/AppOptions.h"
#include "app/DemoScript.h"
#include "app/FallbackScene.h"
#include "multiplayer/ZelkP2PNet.h"
#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "platform/core/QuitSignals.h"
#include "platform/core/World.h"
#include "platform/desktop/DesktopServices.h"
#include "platform/desktop/InputScript.h"
#include "platform/render/RenderModule.h"
#include "platform/sdl/SdlHost.h"
#include "platform/sdl/SdlUrlOpener.h"
#ifdef VANDREL_HAVE_GAME_SCENES
#include "scenes/GameScenes.h"
#include "scenes/resources/GameSprites.h"
#endif

namespace fs = std::filesystem;
using namespace vandrel;

namespace {

constexpr const char* kBootScene = "BootScene";

std::string FindAssets(const char* argv0) {
  std::error_code ec;
  // Next to the program first (an installed copy), then the source tree it was built from.
  fs::path exe = fs::weakly_canonical(fs::path(argv0), ec);
  for (fs::path dir : {exe.parent_path() / "assets", fs::path(VANDREL_ASSETS_DIR), fs::path("assets")})
    if (fs::is_directory(dir, ec)) return dir.string();
  return "assets";
}

SystemLanguage LocaleLanguage() {
  for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"})
    if (const char* v = std::getenv(var); v && *v) return SystemLanguageFromLocale(v);
  return SystemLanguage::English;
}

// Why a picture cannot be written at `path`, or empty when it can be tried.
std::string ScreenshotPathProblem(const std::string& path) {
  std::error_code ec;
  if (fs::is_directory(path, ec)) return "is a folder";
  fs::path dir = fs::absolute(path, ec).parent_path();
  if (!fs::is_directory(dir, ec)) return "is in no existing folder";
  if (::access(dir.c_str(), W_OK) != 0) return "is in a folder that cannot be written";
  if (fs::exists(path, ec) && ::access(path.c_str(), W_OK) != 0) return "cannot be written";
  return {};
}

// A temporary data folder made on demand and removed with everything in it at the end.
class DemoDataDir {
 public:
  DemoDataDir() = default;
  DemoDataDir(const DemoDataDir&) = delete;
  DemoDataDir& operator=(const DemoDataDir&) = delete;
  ~DemoDataDir() {
    std::error_code ec;
    if (!path_.empty()) fs::remove_all(path_, ec);
  }
  // The folder's path; empty when none could be made.
  std::string Make() {
    if (!path_.empty()) return path_;
    std::error_code ec;
    std::string pattern = (fs::temp_directory_path(ec) / "vandrel-demo-data-XXXXXX").string();
    if (ec || mkdtemp(pattern.data()) == nullptr) {
      std::cerr << "vandrel: cannot make a temporary data folder for the demo\n";
      return {};
    }
    path_ = pattern;
    return path_;
  }

 private:
  std::string path_;
};

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string error;
  auto parsed = AppOptions::Parse(args, error);
  if (!parsed) {
    std::cerr << "vandrel: " << error << "\n\n" << AppOptions::Usage();
    return 2;
  }
  AppOptions opt = *parsed;
  if (opt.help) {
    std::cout << AppOptions::Usage();
    return 0;
  }
  for (const auto& shot : opt.screenshots)
    if (std::string problem = ScreenshotPathProblem(shot.path); !problem.empty()) {
      std::cerr << "vandrel: the screenshot path " << shot.path << " " << problem << "\n";
      return 1;
    }
  if (opt.demo && opt.screenshotDir.empty()) {
    const char* tmp = std::getenv("TMPDIR");
    opt.screenshotDir = std::string(tmp && *tmp ? tmp : "/tmp") + "/vandrel-demo";
  }

  std::error_code ec;
  if (opt.demo) fs::create_directories(opt.screenshotDir, ec);

  WorldSettings settings;
  settings.dataPath = FindAssets(argv[0]);
  settings.platform = opt.platform;
  settings.developmentMode = opt.platform == RuntimePlatform::Editor;
  settings.systemLanguage = LocaleLanguage();
  settings.screenWidth = opt.width;
  settings.screenHeight = opt.height;
  SdlHostOptions hostOptions;
  hostOptions.offscreen = opt.offscreen;
  hostOptions.softwareRenderer = opt.software;
  hostOptions.audio = !opt.mute;

  // SIGTERM, SIGINT and SIGHUP end the run as a quit does, in a window and off screen alike; SDL's
  // own handlers (two of the three, and only with a window) stay out of it.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  QuitSignals::Install();

  // A demo without a data folder of its own plays in a fresh one, so it never leaves a high score
  // in the player's own.
  DemoDataDir demoData;
  std::unique_ptr<World> world;
  std::unique_ptr<SdlHost> host;
  auto start = [&]() -> bool {
    host.reset();
    world.reset();
    std::string dataDir = opt.dataDir;
    if (dataDir.empty()) dataDir = opt.demo ? demoData.Make() : AppOptions::DefaultDataDir();
    if (dataDir.empty()) return false;
    fs::create_directories(dataDir, ec);
    if (ec) {
      std::cerr << "vandrel: cannot create the data folder " << dataDir << ": " << ec.message() << "\n";
      return false;
    }
    settings.persistentDataPath = fs::absolute(dataDir, ec).string();
    world = std::make_unique<World>(settings);
#ifdef VANDREL_HAVE_GAME_SCENES
    RegisterGameScenes(*world);
    if (!opt.matchmakerHost.empty())
      ZelkP2PNet::serviceOverride() = std::make_pair(opt.matchmakerHost, opt.matchmakerPort);
    // The sprites paint on another thread while the window and its renderer come up.
    GameSprites::PaintAhead(world->resources());
#endif
    host = std::make_unique<SdlHost>(*world, hostOptions);
    return true;
  };
  if (!start()) return 1;
  if (!host->ok() && !opt.offscreen) {
    hostOptions.offscreen = true;
    // Off screen nobody could play: without a script or a frame count, play the demo and say where
    // its pictures are, as the start command does without a display.
    if (opt.frames < 0 && opt.scriptFile.empty() && !opt.demo) {
      opt.demo = true;
      const char* tmp = std::getenv("TMPDIR");
      if (opt.screenshotDir.empty()) opt.screenshotDir = std::string(tmp && *tmp ? tmp : "/tmp") + "/vandrel-demo";
      fs::create_directories(opt.screenshotDir, ec);
      std::cout << "No window could be opened: playing a short scripted demo off-screen.\n";
    } else {
      Log::Warning("host: no window could be opened; drawing off screen instead");
    }
    if (!start()) return 1;
  }
  if (!host->ok()) {
    std::cerr << "vandrel: nothing to draw on\n";
    return 1;
  }
  World& game = *world;

  DesktopServices::Install(game, std::make_shared<SdlUrlOpener>(!host->offscreen()));

  std::string first = opt.scene;
  if (first.empty()) {
    if (!game.HasScene(kBootScene)) FallbackScene::Register(game);
    first = game.HasScene(kBootScene) ? kBootScene : FallbackScene::kName;
  } else if (!game.HasScene(first)) {
    if (first == FallbackScene::kName) {
      FallbackScene::Register(game);
    } else {
      std::cerr << "vandrel: no scene is named \"" << first << "\"\n";
      return 2;
    }
  }

  std::optional<InputScript> script;
  if (!opt.scriptFile.empty() || opt.demo) {
    Files::Read file;
    if (opt.demo) {
      file.status = Files::Read::Status::Ok;
      file.text = DemoScript::Text(opt.screenshotDir);
    } else {
      file = Files::ReadFile(opt.scriptFile);
    }
    if (!file.ok()) {
      std::cerr << "vandrel: cannot read the script " << opt.scriptFile << ": "
                << (file.failed() ? file.error : "no such file") << "\n";
      return 2;
    }
    script = InputScript::Parse(file.text, error);
    if (!script) {
      std::cerr << "vandrel: " << opt.scriptFile << ": " << error << "\n";
      return 2;
    }
  }

  game.LoadSceneNow(first);
  Log::Info("vandrel: started \"" + first + "\", data in " + settings.persistentDataPath);

  // Scripted, counted or off-screen runs step by a fixed frame time, so they play the same every time.
  const bool fixedStep = opt.frames >= 0 || script || host->offscreen();
  if (!fixedStep) game.settings().asyncLoadFrames = SdlHost::kWindowLoadFrames;
  const double frameTime = 1.0 / 60.0;
  std::vector<std::string> wanted;
  std::vector<bool> asked(opt.screenshots.size(), false);
  Uint64 last = SDL_GetPerformanceCounter();
  const double ticks = static_cast<double>(SDL_GetPerformanceFrequency());
  while (opt.frames < 0 || game.frameCount() < opt.frames) {
    std::int64_t next = game.frameCount() + 1;
    for (std::size_t i = 0; i < opt.screenshots.size(); ++i)
      if (const auto& shot = opt.screenshots[i]; std::max<std::int64_t>(shot.frame, 1) == next) {
        std::string path = fs::absolute(shot.path, ec).string();
        (void)game.GetModule<RenderModule>().CaptureToFile(path);
        wanted.push_back(path);
        asked[i] = true;
      }
    if (script) script->Feed(game, game.realtime());
    if (!host->PumpEvents()) break;
    double dt = frameTime;
    if (!fixedStep) {
      Uint64 now = SDL_GetPerformanceCounter();
      dt = std::clamp(static_cast<double>(now - last) / ticks, 0.001, 0.1);
      last = now;
    }
    host->RunFrame(dt);
    if (game.quitRequested() || (script && script->quitRequested())) break;
    if (!fixedStep) {
      double spent = static_cast<double>(SDL_GetPerformanceCounter() - last) / ticks;
      if (spent < frameTime) SDL_Delay(static_cast<Uint32>((frameTime - spent) * 1000.0));
    }
  }
  const int quitSignal = QuitSignals::Received();
  if (quitSignal != 0) Log::Info(std::string("vandrel: quitting on signal ") + std::to_string(quitSignal));
  game.Quit();
  if (script)
    for (const auto& p : script->screenshots()) wanted.push_back(p);

  int status = 0;
  // A screenshot of a frame the run never reached (fewer --frames, or the window closed) is missing too.
  for (std::size_t i = 0; i < opt.screenshots.size(); ++i)
    if (!asked[i]) {
      std::cerr << "vandrel: the run ended before frame " << opt.screenshots[i].frame << " of the screenshot "
                << opt.screenshots[i].path << "\n";
      status = 1;
    }
  // The demo's own pictures are not asked for: a demo cut short by --frames only lists fewer of them.
  if (script && !opt.demo)
    for (const auto& p : script->unplayedScreenshots()) {
      std::cerr << "vandrel: the run ended before the script's screenshot " << p << "\n";
      status = 1;
    }
  // Only a picture written in this run counts; an old one at the same path does not pass for it.
  const RenderModule& render = game.GetModule<RenderModule>();
  std::vector<std::string> written;
  for (const auto& p : wanted) {
    if (render.CaptureWritten(p)) {
      written.push_back(p);
    } else {
      std::cerr << "vandrel: the screenshot " << p << " was not written\n";
      status = 1;
    }
  }
  host.reset();
  world.reset();
  if (opt.demo) {
    std::cout << "Demo finished. Screenshots are in " << opt.screenshotDir << ":\n";
    for (const auto& p : written) std::cout << "  " << p << "\n";
  }
  // The scene has ended and the saves are on disk: the run ends as the signal asked.
  if (quitSignal != 0) {
    std::cout.flush();
    QuitSignals::EndAs(quitSignal);
  }
  return status;
}
