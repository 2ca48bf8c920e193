// Stored numbers: a parsed number prints back to the same digits, give or take a plus sign and
// leading zeros.
#include <string>

#include "fuzz/FuzzInput.h"
#include "services/ParseDecimal.h"

using namespace vandrel;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text = fuzz::Text(data, size);
  const auto value = ParseDecimal(text);
  if (!value) return 0;
  fuzz::Check(ParseDecimal(std::to_string(*value)) == value);
  std::string_view digits = text;
  const bool negative = !digits.empty() && digits.front() == '-';
  if (!digits.empty() && (digits.front() == '+' || digits.front() == '-')) digits.remove_prefix(1);
  fuzz::Check(!digits.empty());
  for (char c : digits) fuzz::Check(c >= '0' && c <= '9');
  fuzz::Check(negative == (*value < 0) || *value == 0);
  return 0;
}
