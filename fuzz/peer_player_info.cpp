// Player infos: a flag of 0 or 1 and a name without separators or control characters, cut short.
#include "fuzz/FuzzInput.h"
#include "multiplayer/PeerMessage.h"
#include "platform/ui/UiUtf8.h"

using vandrel::PeerMessage;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto info = PeerMessage::ParsePlayerInfo(vandrel::fuzz::Text(data, size));
  if (!info) return 0;
  vandrel::fuzz::Check(info->signedIn == 0 || info->signedIn == 1);
  vandrel::fuzz::Check(vandrel::UiUtf8::CodePointCount(info->name) <= PeerMessage::kShownNameLength + 2);
  std::size_t pos = 0;
  while (pos < info->name.size()) {
    const char32_t cp = vandrel::UiUtf8::Next(info->name, pos);
    vandrel::fuzz::Check(cp >= 0x20 && (cp < 0x7F || cp > 0x9F) && cp != ',' && cp != '|' && cp != '<' &&
                         cp != '>' && cp != '#' && cp != '&');
  }
  return 0;
}
