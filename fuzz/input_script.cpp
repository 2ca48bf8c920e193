// The script file: it parses or names a line that failed; a parsed script's events are in time order.
#include <algorithm>
#include <string>

#include "fuzz/FuzzInput.h"
#include "platform/desktop/InputScript.h"

using namespace vandrel;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string error;
  const auto script = InputScript::Parse(std::string(fuzz::Text(data, size)), error);
  if (!script) {
    fuzz::Check(error.rfind("line ", 0) == 0);
    return 0;
  }
  const auto& events = script->events();
  fuzz::Check(std::is_sorted(events.begin(), events.end(), [](const auto& a, const auto& b) { return a.time < b.time; }));
  for (const auto& e : events) fuzz::Check(e.time >= 0 && e.x >= 0 && e.x <= 1 && e.y >= 0 && e.y <= 1);
  return 0;
}
