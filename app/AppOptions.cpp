/*
 * Turns the command line into one AppOptions value, walking the arguments once from left to right.
 * An option with a value pulls in the following argument through a small helper, and numbers go
 * through a strict converter before their range is checked. The first fault ends the walk with a
 * message in `error` and no options, so a caller never gets a half-filled result. Options not
 * given keep the struct's initial values; whether files or scenes exist is not checked here.
 */
#include "app/AppOptions.h"

#include <charconv>

#include "platform/core/Files.h"

namespace vandrel {
namespace {

// Converts the whole of `s` or nothing: from_chars must succeed and also stop at the very end. So
// "60" gives 60, while "60x", " 60", "+60", an empty string or a number too big for T give no
// value. A leading minus is accepted for signed types, so callers test the lower bound themselves.
template <typename T>
std::optional<T> ParseNumber(const std::string& s) {
  T v{};
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
  return v;
}

}  // namespace

std::string AppOptions::Usage() {
  return "Usage: vandrel [options]\n"
         "  --data-dir PATH         where preferences and progress are kept\n"
         "                          (default: $XDG_DATA_HOME/vandrel or ~/.local/share/vandrel)\n"
         "  --offscreen             draw into an off-screen surface, no window\n"
         "  --frames N              run N frames, then quit\n"
         "  --screenshot N:PATH     write a PNG of frame N to PATH (repeatable)\n"
         "  --script FILE           play the timed pointer and key events of FILE\n"
         "  --platform NAME         android (default), editor, apple or other\n"
         "  --scene NAME            open this scene directly instead of the boot scene\n"
         "                          (MainScene, LevelScene, ..., or the sticker gallery StickerGallery)\n"
         "  --demo                  play a short scripted demo (with --screenshot-dir)\n"
         "  --screenshot-dir DIR    where the demo writes its screenshots\n"
         "  --size WxH              window or surface size in pixels (default 540x960)\n"
         "  --software              use SDL's software renderer in the window\n"
         "  --mute                  open no audio output\n"
         "  --matchmaker HOST:PORT  use this matchmaking service instead of the build's\n"
         "  --help                  show this text\n"
         "\n"
         "Script lines: TIME ACTION [ARGS], TIME in seconds of game time, positions as fractions of the\n"
         "screen from its bottom left: tap X Y | press X Y | move X Y | release | key NAME |\n"
         "keydown NAME | keyup NAME | text WORDS | screenshot PATH | quit\n";
}

std::string AppOptions::DefaultDataDir() { return DefaultPersistentDataPath(); }

std::optional<AppOptions> AppOptions::Parse(const std::vector<std::string>& args, std::string& error) {
  AppOptions o;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Steps `i` onto the following argument, so the loop does not read it again as an option. `a`
    // stays bound to the option and can still be named in messages. Any text is taken, dashes or
    // not: "--script --mute" makes "--mute" the script file.
    auto value = [&]() -> std::optional<std::string> {
      if (i + 1 >= args.size()) {
        error = a + " needs a value";
        return std::nullopt;
      }
      return args[++i];
    };
    if (a == "--help" || a == "-h") {
      // Parsing goes on from here, so a bad option after --help is still an error.
      o.help = true;
    } else if (a == "--offscreen") {
      o.offscreen = true;
    } else if (a == "--demo") {
      o.demo = true;
    } else if (a == "--software") {
      o.software = true;
    } else if (a == "--mute") {
      o.mute = true;
    } else if (a == "--data-dir" || a == "--script" || a == "--scene" || a == "--screenshot-dir") {
      auto v = value();
      if (!v) return std::nullopt;
      if (a == "--data-dir") o.dataDir = *v;
      if (a == "--script") o.scriptFile = *v;
      if (a == "--scene") o.scene = *v;
      if (a == "--screenshot-dir") o.screenshotDir = *v;
    } else if (a == "--matchmaker") {
      auto v = value();
      if (!v) return std::nullopt;
      // The last colon splits, so the host may hold colons itself: "::1:7000" gives host "::1" and
      // port 7000.
      const auto colon = v->rfind(':');
      const auto port = colon == std::string::npos ? std::nullopt : ParseNumber<int>(v->substr(colon + 1));
      if (!port || *port < 1 || *port > 65535 || colon == 0) {
        error = "--matchmaker wants HOST:PORT, not \"" + *v + "\"";
        return std::nullopt;
      }
      o.matchmakerHost = v->substr(0, colon);
      o.matchmakerPort = *port;
    } else if (a == "--frames") {
      auto v = value();
      if (!v) return std::nullopt;
      auto n = ParseNumber<std::int64_t>(*v);
      // Zero passes; negatives are refused because `frames` below 0 means no limit.
      if (!n || *n < 0) {
        error = "--frames wants a whole number of frames, not \"" + *v + "\"";
        return std::nullopt;
      }
      o.frames = *n;
    } else if (a == "--screenshot") {
      auto v = value();
      if (!v) return std::nullopt;
      // The first colon splits, so the path may hold more: "3:a:b.png" is frame 3 into "a:b.png".
      // The test below needs `!n` first, as `colon + 1` wraps to 0 when there is no colon.
      auto colon = v->find(':');
      auto n = colon == std::string::npos ? std::nullopt : ParseNumber<std::int64_t>(v->substr(0, colon));
      if (!n || *n < 0 || colon + 1 >= v->size()) {
        error = "--screenshot wants FRAME:PATH, not \"" + *v + "\"";
        return std::nullopt;
      }
      o.screenshots.push_back({*n, v->substr(colon + 1)});
    } else if (a == "--size") {
      auto v = value();
      if (!v) return std::nullopt;
      // "540x960" splits at index 3 into 540 and 960; "540x960x2" fails because "960x2" is not a
      // number to its end.
      auto x = v->find('x');
      auto w = x == std::string::npos ? std::nullopt : ParseNumber<int>(v->substr(0, x));
      auto h = x == std::string::npos ? std::nullopt : ParseNumber<int>(v->substr(x + 1));
      if (!w || !h || *w < 16 || *h < 16 || *w > 8192 || *h > 8192) {
        error = "--size wants WIDTHxHEIGHT, not \"" + *v + "\"";
        return std::nullopt;
      }
      o.width = *w;
      o.height = *h;
    } else if (a == "--platform") {
      auto v = value();
      if (!v) return std::nullopt;
      if (*v == "android") o.platform = RuntimePlatform::Android;
      else if (*v == "editor") o.platform = RuntimePlatform::Editor;
      else if (*v == "apple") o.platform = RuntimePlatform::IPhone;
      else if (*v == "other") o.platform = RuntimePlatform::Other;
      else {
        error = "--platform wants android, editor, apple or other, not \"" + *v + "\"";
        return std::nullopt;
      }
    } else {
      error = "unknown option \"" + a + "\"";
      return std::nullopt;
    }
  }
  return o;
}

}  // namespace vandrel
