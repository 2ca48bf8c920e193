// Turns config/settings.ini and the hidden-value key into the generated headers of the build.
// Usage: vandrel_configgen <settings.ini> <key.pem> <include dir> [<testing include dir>]
// It prints errors only, and never a setting's value.

#include <array>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "ConfigSettings.h"
#include "HeaderWriter.h"
#include "HiddenBlockMaker.h"
#include "SettingsFile.h"

namespace fs = std::filesystem;
using namespace vandrel::configgen;

namespace {

// Returns 1 so that main can end with this call as its exit code.
int Fail(const std::string& message) {
  std::cerr << "vandrel_configgen: " << message << "\n";
  return 1;
}

std::optional<std::string> ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  // A file that cannot be opened gives nothing, while an empty one gives an empty string.
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Leaves an unchanged file alone, so its dependents are not rebuilt.
bool WriteIfChanged(const fs::path& path, const std::string& content) {
  // A missing file compares unequal even to empty content, so it is still created.
  if (ReadFile(path) == content) return true;
  std::error_code ec;
  fs::create_directories(path.parent_path(), ec);
  // Written beside the target and then renamed over it, so a compiler never reads a half-written
  // header.
  const fs::path temp = path.string() + ".tmp";
  {
    // The inner scope closes the stream, and so writes out its buffer, before the rename puts the
    // file in place.
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (!out.write(content.data(), static_cast<std::streamsize>(content.size()))) return false;
  }
  fs::rename(temp, path, ec);
  return !ec;
}

}  // namespace

// Reads and checks everything and enciphers all four values before the first write, so a bad
// setting or key leaves existing headers as they were.
int main(int argc, char** argv) {
  if (argc != 4 && argc != 5) {
    return Fail("usage: vandrel_configgen <settings.ini> <key.pem> <include dir> [<testing include dir>]");
  }
  const std::optional<std::string> text = ReadFile(argv[1]);
  if (!text) return Fail(std::string("cannot read ") + argv[1]);
  std::string error;
  const std::optional<SettingsFile> file = SettingsFile::Parse(*text, error);
  if (!file) return Fail(error);
  const std::optional<ConfigSettings> settings = ConfigSettings::FromFile(*file, error);
  if (!settings) return Fail(error);
  const std::optional<HiddenBlockMaker> maker = HiddenBlockMaker::FromPemFile(argv[2], error);
  if (!maker) return Fail(error);

  // The names serve the error text; the header writer gets the blocks by position alone, so this
  // order must stay in step with it.
  const std::pair<const char*, const std::string*> hidden[4] = {
      {"level_hash_name", &settings->levelHashName},
      {"level_hash_salt", &settings->levelHashSalt},
      {"ad_publisher_name", &settings->adPublisherName},
      {"ad_publisher_id", &settings->adPublisherId}};
  std::array<HiddenBlockMaker::Block, 4> blocks{};
  for (std::size_t i = 0; i < blocks.size(); ++i) {
    // Length alone does not decide: 128 bytes can still be a number above the modulus, which
    // yields no block.
    const std::optional<HiddenBlockMaker::Block> block = maker->Encipher(*hidden[i].second);
    if (!block) return Fail(std::string("[hidden] ") + hidden[i].first + " is too long for the key's modulus");
    blocks[i] = *block;
  }

  std::vector<std::pair<fs::path, std::string>> outputs = {
      {fs::path(argv[3]) / "vandrel" / "BuildSettings.h", HeaderWriter::BuildSettingsHeader(*settings)},
      {fs::path(argv[3]) / "vandrel" / "HiddenBlocks.h", HeaderWriter::HiddenBlocksHeader(maker->PublicKeyBlob(), blocks)}};
  if (argc == 5) {
    outputs.emplace_back(fs::path(argv[4]) / "vandrel" / "testing" / "HiddenPlainValues.h",
                         HeaderWriter::PlainValuesHeader(*settings));
  }
  // Each file is replaced on its own, so a failure leaves those before it already written.
  for (const auto& [path, content] : outputs) {
    if (!WriteIfChanged(path, content)) return Fail("cannot write " + path.string());
  }
  return 0;
}
