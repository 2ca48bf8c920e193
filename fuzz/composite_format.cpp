// The composite formatter never fails, whatever the text; a text without braces comes out as it went in.
#include <string>
#include <vector>

#include "fuzz/FuzzInput.h"
#include "localisation/CompositeFormat.h"

using namespace vandrel;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  // The first byte tells how many arguments there are; the rest is the format.
  const std::vector<std::string> args = {"", "7", "Zelk", "-0012", "{0}", "\xE2\x80\xA6"};
  const std::size_t count = data[0] % (args.size() + 1);
  const std::string_view format = fuzz::Text(data + 1, size - 1);
  const std::string out = FormatComposite(format, std::span<const std::string>(args.data(), count));
  if (format.find_first_of("{}") == std::string_view::npos) fuzz::Check(out == format);
  (void)FormatDigits(static_cast<std::int64_t>(size) - 64, data[0] % 40 - 10);
  return 0;
}
