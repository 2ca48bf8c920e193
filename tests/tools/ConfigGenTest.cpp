/*
 * Runs the configuration generator as a separate program and judges it by exit code, printed text
 * and the headers it leaves. Tests start from one valid settings text, altered where the case
 * needs it, and hand it to the fixture, which writes it to a scratch folder, runs the command and
 * returns what came out. The salt and the publisher id are recognisable markers: searching headers
 * and messages for them shows whether a hidden value got through.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <sys/wait.h>

#include "services/HiddenValueCipher.h"
#include "vandrel/testing/ConfigTestPaths.h"

namespace vandrel {
namespace {

namespace fs = std::filesystem;
using testconfig::ConfigTestPaths;

constexpr std::string_view salt = "SALT-in-the-clear-42";
constexpr std::string_view publisherId = "PUBLISHER-in-the-clear-77";

// The secret has exactly its 11 characters, and the achievements list may stay empty.
std::string ValidSettings() {
  return "[peer]\nhash_seed = 0x01020304\nshared_secret = abcdefghij0\n"
         "[matchmaking]\nhost = match.vandrel.example\nport = 40000\n"
         "[hidden]\nlevel_hash_name = zelkHash\nlevel_hash_salt = " + std::string(salt) +
         "\nad_publisher_name = adName\nad_publisher_id = " + std::string(publisherId) + "\n"
         "[store]\nandroid_url = https://a.example/v\napple_url = https://b.example/v\n"
         "[credits]\n0 = https://c.example/0\n1 = https://c.example/1\n"
         "[leaderboards]\n0 = b0\n1 = b1\n2 = b2\n"
         "[achievements]\n";
}

// Changes the first match only. A text that is not found comes back unchanged, so a mistyped
// `from` in a rejection case shows up as exit code 0 instead of 1.
std::string Replace(std::string text, std::string_view from, std::string_view to) {
  const std::size_t at = text.find(from);
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

std::string ReadText(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

struct GeneratorRun {
  int exitCode = -1;
  std::string output;  // stdout and stderr together
  fs::path includeDir;
};

class ConfigGen : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "vandrel-configgen-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    scratch = pattern;
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(scratch, ec);
  }

  GeneratorRun Generate(const std::string& settings) {
    GeneratorRun run;
    // The temporary stream closes at the end of this statement, so the generator reads a complete
    // file.
    std::ofstream(scratch / "settings.ini", std::ios::binary) << settings;
    run.includeDir = scratch / "include";
    // One test may call this many times; headers of an earlier run must not count as this one's.
    fs::remove_all(run.includeDir);
    // stdout is sent to the log before 2>&1 joins stderr to it; the other way round stderr would
    // miss the log.
    const std::string command = "'" + std::string(ConfigTestPaths::configGenerator) + "' '" +
                                (scratch / "settings.ini").string() + "' '" +
                                std::string(ConfigTestPaths::hiddenKeyPem) + "' '" + run.includeDir.string() +
                                "' > '" + (scratch / "log.txt").string() + "' 2>&1";
    const int status = std::system(command.c_str());
    // A run ended by a signal has no exit code; -1 matches neither the 0 nor the 1 that the tests
    // expect.
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.output = ReadText(scratch / "log.txt");
    return run;
  }

  fs::path scratch;
};

TEST_F(ConfigGen, WritesHeadersWithoutTheHiddenValuesAndLogsNothing) {
  const GeneratorRun run = Generate(ValidSettings());
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_EQ(run.output, "");
  const std::string settings = ReadText(run.includeDir / "vandrel" / "BuildSettings.h");
  const std::string blocks = ReadText(run.includeDir / "vandrel" / "HiddenBlocks.h");
  EXPECT_NE(settings.find("peerHashSeed = 0x01020304u;"), std::string::npos);
  EXPECT_NE(settings.find("adPublisherName = \"adName\";"), std::string::npos);
  EXPECT_NE(settings.find("achievementIds = {}"), std::string::npos);
  EXPECT_NE(blocks.find("keyBlob"), std::string::npos);
  for (const std::string* header : {&settings, &blocks}) {
    EXPECT_EQ(header->find(salt), std::string::npos);
    EXPECT_EQ(header->find(publisherId), std::string::npos);
  }
  // The plain values go to a testing folder only when a fourth argument names one, and Generate
  // passes three.
  EXPECT_FALSE(fs::exists(run.includeDir / "vandrel" / "testing"));
}

TEST_F(ConfigGen, EscapesTextsIntoExactLiterals) {
  // The literal is split before the 1 because \xA9 would otherwise take it as a further hex digit.
  // The bytes C3 A9 must come out as \303\251: an octal escape ends after three digits, so the 1
  // that follows stays a character.
  const GeneratorRun run = Generate(Replace(ValidSettings(), "https://b.example/v", "https://b.example/\"\\\xC3\xA9" "1"));
  ASSERT_EQ(run.exitCode, 0) << run.output;
  const std::string settings = ReadText(run.includeDir / "vandrel" / "BuildSettings.h");
  EXPECT_NE(settings.find(R"(appleStoreUrl = "https://b.example/\"\\\303\2511";)"), std::string::npos) << settings;
}

struct BadCase {
  std::string_view what;
  std::string settings;
  std::string_view message;
};

TEST_F(ConfigGen, RejectsBadSettingsWithoutShowingHiddenValues) {
  // Above the modulus although it fits 128 bytes: U+00FF is C3 BF, and the top byte of the modulus is lower.
  ASSERT_LT(HiddenValueCipher::modulus[0], 0xC3);
  // 64 times two bytes is exactly 128, so the length check passes and the comparison with the
  // modulus has to reject it.
  std::string aboveModulus;
  for (int i = 0; i < 64; ++i) aboveModulus += "\xC3\xBF";
  const std::string v = ValidSettings();
  // In the long salt case the real salt stays in front (20 + 129 = 149 bytes), so the search for
  // it in the output still has something to find.
  const BadCase cases[] = {
      {"missing setting", Replace(v, "port = 40000\n", ""), "missing [matchmaking] port"},
      {"unknown setting", v + "[hidden]\nlevel_hash_sal = x\n", "level_hash_sal is not a known setting"},
      {"set twice", v + "[peer]\nhash_seed = 1\n", "hash_seed is set twice"},
      {"no equals", v + "[peer]\nhash_seed\n", "expected \"name = value\""},
      {"seed too big", Replace(v, "0x01020304", "0x100000000"), "hash_seed must be a number"},
      {"seed not a number", Replace(v, "0x01020304", "12ab"), "hash_seed must be a number"},
      {"port zero", Replace(v, "port = 40000", "port = 0"), "port must be from 1"},
      {"short secret", Replace(v, "abcdefghij0", "abcdefghij"), "shared_secret must be 11"},
      {"upper-case secret", Replace(v, "abcdefghij0", "Abcdefghij0"), "shared_secret must be 11"},
      {"renamed salt", Replace(v, "zelkHash", "zelkSalt"), "level_hash_name must be zelkHash"},
      {"same names", Replace(v, "adName", "zelkHash"), "must differ"},
      {"long salt", Replace(v, salt, std::string(salt) + std::string(129, 'x')), "level_hash_salt is longer than 128"},
      {"salt above modulus", Replace(v, salt, aboveModulus), "level_hash_salt is too long for the key's modulus"},
      {"empty value", Replace(v, publisherId, ""), "ad_publisher_id is empty"},
      {"plain link", Replace(v, "https://a.example/v", "http://a.example/v"), "android_url must be an https://"},
      {"one credit", Replace(v, "1 = https://c.example/1\n", ""), "[credits] must hold"},
      {"two boards", Replace(v, "2 = b2\n", ""), "[leaderboards] must hold"},
      {"gap in list", Replace(v, "2 = b2\n", "2 = b2\n3 =\n"), "is empty"},
  };
  for (const BadCase& c : cases) {
    const GeneratorRun run = Generate(c.settings);
    EXPECT_EQ(run.exitCode, 1) << c.what;
    EXPECT_NE(run.output.find(c.message), std::string::npos) << c.what << ": " << run.output;
    EXPECT_EQ(run.output.find(salt), std::string::npos) << c.what;
    EXPECT_EQ(run.output.find(publisherId), std::string::npos) << c.what;
    EXPECT_EQ(run.output.find("\xC3\xBF"), std::string::npos) << c.what;
    EXPECT_FALSE(fs::exists(run.includeDir)) << c.what;
  }
}

TEST_F(ConfigGen, AcceptsAFullBlockBelowTheModulus) {
  // 128 bytes of 0x30 fill the block to its limit, and the low first byte keeps the number under
  // the modulus.
  const GeneratorRun run = Generate(Replace(ValidSettings(), salt, std::string(128, '0')));
  EXPECT_EQ(run.exitCode, 0) << run.output;
}

}  // namespace
}  // namespace vandrel
