// The program's own options: screenshot paths that cannot be written and scripts that cannot be read.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "support/WorldFixture.h"

namespace vandrel::test {
namespace {

namespace fs = std::filesystem;

// What one run leaves behind: its exit status and the text it wrote to stdout and stderr together.
// The -1 is a value RunProgram never computes, so an unfilled result cannot pass for an exit.
struct ProgramRun {
  int status = -1;
  std::string output;
};

// The program built beside this test (build/tests/test_e2e -> build/app/vandrel), run off screen.
ProgramRun RunProgram(const TempDir& dir, const std::string& options) {
  std::error_code ec;
  const fs::path program = fs::read_symlink("/proc/self/exe", ec).parent_path().parent_path() / "app" / "vandrel";
  const std::string out = dir.File("out.txt");
  // `options` goes in unquoted, so the shell splits it into words; callers put their own single
  // quotes round a path, and no path may contain one.
  const std::string cmd = "env -u DISPLAY -u WAYLAND_DISPLAY ASAN_OPTIONS=detect_leaks=0 '" + program.string() +
                          "' --offscreen --mute --frames 3 --data-dir '" + dir.File("data") + "' " + options + " > '" +
                          out + "' 2>&1";
  ProgramRun run;
  const int raw = std::system(cmd.c_str());
  // A death by signal becomes 128 plus its number, as shells report it: signal 11 gives 139, which
  // cannot be mistaken for the 1 or 2 the tests expect.
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
  std::ifstream in(out);
  run.output.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return run;
}

TEST(ProgramOptions, AScreenshotPathThatCannotBeWrittenIsAnErrorAndNothingThereIsDeleted) {
  TempDir dir;
  fs::create_directory(dir.File("empty-folder"));
  fs::create_directory(dir.File("folder"));
  // The unnamed stream closes at the end of the statement, so the file is on disk before the
  // program runs.
  std::ofstream(dir.File("folder/inside.png")) << "kept";
  const struct {
    std::string path;
    std::string message;
  } cases[] = {
      {dir.File("empty-folder"), "is a folder"},
      {dir.File("folder"), "is a folder"},
      {dir.File("no-such-folder/shot.png"), "is in no existing folder"},
  };
  for (const auto& c : cases) {
    // Frame 3 is the last of the three that RunProgram asks for, so the picture is due within the
    // run and only its path can be at fault.
    const ProgramRun run = RunProgram(dir, "--screenshot 3:'" + c.path + "'");
    EXPECT_EQ(run.status, 1) << c.path << "\n" << run.output;
    EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
  }
  EXPECT_TRUE(fs::is_directory(dir.File("empty-folder")));
  EXPECT_TRUE(fs::exists(dir.File("folder/inside.png")));
  EXPECT_FALSE(fs::exists(dir.File("no-such-folder")));
}

TEST(ProgramOptions, AScriptThatCannotBeReadIsStatusTwoWithAClearMessage) {
  TempDir dir;
  fs::create_directory(dir.File("script-folder"));
  const struct {
    std::string path;
    std::string reason;
  } cases[] = {
      {dir.File("script-folder"), "Is a directory"},
      {dir.File("missing.txt"), "no such file"},
  };
  for (const auto& c : cases) {
    const ProgramRun run = RunProgram(dir, "--script '" + c.path + "'");
    // An unreadable script ends with 2, where an unwritable screenshot path ends with 1.
    EXPECT_EQ(run.status, 2) << c.path << "\n" << run.output;
    EXPECT_NE(run.output.find("cannot read the script " + c.path + ": " + c.reason), std::string::npos) << run.output;
  }
}

}  // namespace
}  // namespace vandrel::test
