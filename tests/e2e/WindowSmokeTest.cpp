/*
 * Runs the built program through the shell, in a virtual X window, with no display or with an
 * unreachable one, and judges it by exit status, printed text and the files it leaves. Tests first
 * locate the program relative to the test binary and skip when it is not built. Each then works in
 * its own TempDir, passed on as data folder, home or temporary folder, so that runs share nothing.
 * Pictures are checked by counting colours, since a blank frame has just one.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

#include <sys/wait.h>

#include "support/WorldFixture.h"

namespace vandrel::test {
namespace {

namespace fs = std::filesystem;

// The program next to this test's build folder (build/tests/test_e2e -> build/app/vandrel).
fs::path ProgramPath() {
  std::error_code ec;
  fs::path self = fs::read_symlink("/proc/self/exe", ec);
  // An empty path does not exist, so the callers' fs::exists check turns a failed lookup into a
  // skipped test.
  if (ec) return {};
  return self.parent_path().parent_path() / "app" / "vandrel";
}

bool OnPath(const char* tool) {
  // `tool` is pasted in unquoted and must be a plain command name. `command -v` is a shell builtin
  // that returns 0 only when the name resolves.
  std::string cmd = std::string("command -v ") + tool + " > /dev/null 2>&1";
  return std::system(cmd.c_str()) == 0;
}

// Distinct colours of a PNG, up to `limit`; -1 when it cannot be read.
int DistinctColours(const std::string& path, int limit) {
  SDL_Surface* loaded = IMG_Load(path.c_str());
  if (!loaded) return -1;
  // A PNG may load as palette, RGB or RGBA. Converting to four bytes a pixel lets the loop below
  // read each pixel as one 32-bit value.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  // Freed before the null check, so a failed conversion does not leak the loaded surface.
  SDL_FreeSurface(loaded);
  if (!rgba) return -1;
  std::set<std::uint32_t> seen;
  // The limit is tested between rows, not pixels, so the result can exceed it: with a limit of 16,
  // a first row of 100 different colours returns 100.
  for (int y = 0; y < rgba->h && static_cast<int>(seen.size()) < limit; ++y) {
    // `pitch` is the row length in bytes and may include padding beyond w * 4, so the row start is
    // computed in bytes before the cast.
    const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(rgba->pixels) +
                                                             static_cast<std::ptrdiff_t>(y) * rgba->pitch);
    for (int x = 0; x < rgba->w; ++x) seen.insert(row[x]);
  }
  SDL_FreeSurface(rgba);
  return static_cast<int>(seen.size());
}

TEST(WindowSmoke, ProgramRunsInARealWindowAndWritesAScreenshot) {
  if (!OnPath("xvfb-run")) GTEST_SKIP() << "xvfb-run is not installed";
  fs::path program = ProgramPath();
  if (!fs::exists(program)) GTEST_SKIP() << "the program is not built: " << program;
  TempDir dir;
  std::string shot = dir.File("window.png");
  // Leak checking is for the tests themselves; the X libraries keep some memory to the end.
  std::string cmd = "SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 xvfb-run -a -s '-screen 0 720x1280x24' '" +
                    program.string() + "' --frames 200 --screenshot 200:'" + shot + "' --data-dir '" +
                    dir.File("data") + "' > '" + dir.File("out.txt") + "' 2>&1";
  // The screenshot is of frame 200, the last one, which also proves that the run got that far.
  // `-a` lets xvfb-run pick a free server number, so parallel runs do not collide.
  int status = std::system(cmd.c_str());
  // The raw wait status is 0 only for a normal exit with code 0, so a crash fails here as well.
  ASSERT_EQ(status, 0) << cmd;
  ASSERT_TRUE(fs::exists(shot));
  // More than one colour rules out a blank picture, and also the -1 of an unreadable one.
  EXPECT_GT(DistinctColours(shot, 16), 1);
}

TEST(WindowSmoke, ProgramRunsOffScreenWithoutAnyDisplay) {
  fs::path program = ProgramPath();
  if (!fs::exists(program)) GTEST_SKIP() << "the program is not built: " << program;
  TempDir dir;
  std::string shot = dir.File("offscreen.png");
  std::string cmd = "env -u DISPLAY -u WAYLAND_DISPLAY ASAN_OPTIONS=detect_leaks=0 '" + program.string() +
                    "' --offscreen --mute --frames 30 --screenshot 30:'" + shot + "' --data-dir '" +
                    dir.File("data") + "' > '" + dir.File("out.txt") + "' 2>&1";
  ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
  EXPECT_GT(DistinctColours(shot, 16), 1);
  // The data folder is the one given, not the user's.
  EXPECT_TRUE(fs::is_directory(dir.File("data")));
}

// A DISPLAY that nobody answers: SDL would pick its invisible driver and the program would run
// forever unseen; instead it plays the demo off screen and says where the pictures are.
TEST(WindowSmoke, WithoutAReachableDisplayTheDemoPlaysOffScreen) {
  fs::path program = ProgramPath();
  if (!fs::exists(program)) GTEST_SKIP() << "the program is not built: " << program;
  TempDir dir;
  std::string shots = dir.File("demo");
  std::string out = dir.File("out.txt");
  std::string cmd = "env -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER DISPLAY=:9731 SDL_AUDIODRIVER=dummy "
                    "ASAN_OPTIONS=detect_leaks=0 timeout 240 '" +
                    program.string() + "' --data-dir '" + dir.File("data") + "' --screenshot-dir '" + shots +
                    "' > '" + out + "' 2>&1";
  // No --frames is given, so the demo has to end by itself; `timeout` stops it after 240 seconds
  // with status 124, which fails this check instead of hanging the suite.
  ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
  std::ifstream in(out);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("Screenshots are in " + shots), std::string::npos) << text;
  int pictures = 0;
  // With an error_code a missing folder yields an empty range instead of an exception, so the test
  // fails on the picture count below.
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(shots, ec)) {
    if (e.path().extension() != ".png") continue;
    ++pictures;
    // The output must name each picture by its path, not only the folder.
    EXPECT_NE(text.find(e.path().string()), std::string::npos) << e.path();
    EXPECT_GT(DistinctColours(e.path().string(), 16), 1) << e.path();
  }
  EXPECT_EQ(pictures, 5);
}

// The demo plays a round; without --data-dir it must not leave its score in the player's own folder.
TEST(WindowSmoke, ADemoWithoutADataFolderLeavesThePlayersOwnAlone) {
  fs::path program = ProgramPath();
  if (!fs::exists(program)) GTEST_SKIP() << "the program is not built: " << program;
  TempDir dir;
  // Made beforehand because TMPDIR has to name an existing folder, and fs::is_empty at the end
  // throws on a missing one.
  fs::create_directories(dir.File("tmp"));
  std::string cmd = "env -u DISPLAY -u WAYLAND_DISPLAY ASAN_OPTIONS=detect_leaks=0 HOME='" + dir.File("home") +
                    "' XDG_DATA_HOME='" + dir.File("xdg") + "' TMPDIR='" + dir.File("tmp") + "' '" +
                    program.string() + "' --demo --offscreen --mute --frames 300 --screenshot-dir '" +
                    dir.File("shots") + "' > /dev/null 2>&1";
  ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
  // Both places a player's data could go are checked: under XDG_DATA_HOME, and under HOME for when
  // that variable is not used.
  EXPECT_FALSE(fs::exists(dir.File("xdg") + "/vandrel"));
  EXPECT_FALSE(fs::exists(dir.File("home") + "/.local/share/vandrel"));
  // Its own folder goes when it ends.
  EXPECT_TRUE(fs::is_empty(dir.File("tmp")));
}

TEST(WindowSmoke, AScreenshotOfAFrameTheRunNeverReachesFailsTheRun) {
  fs::path program = ProgramPath();
  if (!fs::exists(program)) GTEST_SKIP() << "the program is not built: " << program;
  TempDir dir;
  // With five frames, the picture of frame 3 is due within the run and that of frame 9 is not. The
  // run must fail, yet still keep the early picture.
  std::string early = dir.File("early.png");
  std::string late = dir.File("late.png");
  std::string cmd = "env -u DISPLAY -u WAYLAND_DISPLAY ASAN_OPTIONS=detect_leaks=0 '" + program.string() +
                    "' --offscreen --mute --frames 5 --screenshot 3:'" + early + "' --screenshot 9:'" + late +
                    "' --data-dir '" + dir.File("data") + "' > /dev/null 2>&1";
  int raw = std::system(cmd.c_str());
  // WEXITSTATUS has a meaning only after a normal exit, so this is asserted first.
  ASSERT_TRUE(WIFEXITED(raw));
  EXPECT_EQ(WEXITSTATUS(raw), 1);
  EXPECT_TRUE(fs::exists(early));
  EXPECT_FALSE(fs::exists(late));
  // The same for a script's screenshot that falls after the last frame.
  std::string script = dir.File("shots.txt");
  std::ofstream(script) << "0.02 screenshot " << early << "\n5 screenshot " << late << "\n";
  cmd = "env -u DISPLAY -u WAYLAND_DISPLAY ASAN_OPTIONS=detect_leaks=0 '" + program.string() +
        "' --offscreen --mute --frames 5 --script '" + script + "' --data-dir '" + dir.File("data") +
        "' > /dev/null 2>&1";
  // The first run left this file behind; unless it goes, the check below would pass without the
  // script taking its picture.
  fs::remove(early);
  raw = std::system(cmd.c_str());
  ASSERT_TRUE(WIFEXITED(raw));
  EXPECT_EQ(WEXITSTATUS(raw), 1);
  EXPECT_TRUE(fs::exists(early));
  EXPECT_FALSE(fs::exists(late));
}

TEST(WindowSmoke, BadOptionsAreRefusedBeforeAnythingStarts) {
  fs::path program = ProgramPath();
  if (!fs::exists(program)) GTEST_SKIP() << "the program is not built: " << program;
  TempDir dir;
  // One command line and its expected exit status: 0 for help, 2 for options that are refused.
  struct Case {
    const char* args;
    int status;
  } cases[] = {
      {"--help", 0},           {"--bogus", 2},          {"--frames", 2},        {"--frames -3", 2},
      {"--frames 1e3", 2},     {"--screenshot 5", 2},   {"--screenshot x:a.png", 2},
      {"--platform phone", 2}, {"--size 10x10", 2},     {"--scene NoSuchScene --offscreen --mute", 2},
  };
  for (const Case& c : cases) {
    // The case comes before --data-dir, so a bare `--frames` is followed by `--data-dir` where its
    // number should be, and must be refused.
    std::string cmd = "ASAN_OPTIONS=detect_leaks=0 '" + program.string() + "' " + c.args + " --data-dir '" +
                      dir.File("data") + "' > /dev/null 2>&1";
    int raw = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(raw)) << c.args;
    EXPECT_EQ(WEXITSTATUS(raw), c.status) << c.args;
  }
}

}  // namespace
}  // namespace vandrel::test
