// The preferences file: whatever it holds, what was read writes out to a text that reads the same.
#include <string>

#include "fuzz/FuzzInput.h"
#include "platform/core/Preferences.h"

using namespace vandrel;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::QuietLog();
  PreferenceStore store;
  store.Parse(fuzz::Text(data, size));
  const std::string text = store.Serialize();
  PreferenceStore again;
  again.Parse(text);
  fuzz::Check(again.Serialize() == text);
  return 0;
}
