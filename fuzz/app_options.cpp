// The program's options: the input is the argument list, one argument per NUL-separated part.
// Options parse or give an error, never both and never neither.
#include <string>
#include <vector>

#include "app/AppOptions.h"
#include "fuzz/FuzzInput.h"

using namespace vandrel;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string> args;
  std::string_view rest = fuzz::Text(data, size);
  while (!rest.empty() && args.size() < 64) {
    const auto nul = rest.find('\0');
    args.emplace_back(rest.substr(0, nul));
    rest = nul == std::string_view::npos ? std::string_view{} : rest.substr(nul + 1);
  }
  std::string error;
  const auto options = AppOptions::Parse(args, error);
  fuzz::Check(options.has_value() == error.empty());
  if (options) fuzz::Check(options->width >= 16 && options->height >= 16 && options->width <= 8192 && options->height <= 8192);
  return 0;
}
