/*
 * Takes peer messages apart and reads and writes their number, name and address payloads the same
 * way whatever the locale. Split cuts off the three-character code; a parser then splits the
 * payload at its separators, sends the numeric fields through the strict readers and returns
 * nullopt when a needed field fails, so the caller gets a whole value or none. The functions share
 * no state and need no order of calls.
 */
#include "multiplayer/PeerMessage.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>

#include "platform/ui/UiUtf8.h"
#include "play/PlayerControllerText.h"

namespace vandrel {

PeerMessage PeerMessage::Split(std::string_view message) {
  PeerMessage m;
  // A text such as "12" becomes code "000" with an empty payload; its characters are dropped.
  if (message.size() < 3) {
    m.code = "000";
    return m;
  }
  m.code = std::string(message.substr(0, 3));
  m.payload = std::string(message.substr(3));
  return m;
}

std::optional<int> PeerMessage::ParseInt(std::string_view text) {
  if (text.empty()) return std::nullopt;
  int value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars stops at the first character it cannot use, so the end test is what refuses "12a".
  // A value too large for int sets ec.
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::optional<double> PeerMessage::ParseFinite(std::string_view text) {
  if (text.empty()) return std::nullopt;
  double value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars also reads "inf" and "nan" as numbers, hence the isfinite test.
  if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

std::string PeerMessage::FormatClock(double seconds) {
  std::array<char, 64> buf{};
  const auto [end, ec] = std::to_chars(buf.data(), buf.data() + buf.size(), seconds, std::chars_format::fixed, 5);
  // A value too long for the 64 characters gives a zero text instead of a cut number.
  if (ec != std::errc()) return "0.00000";
  return std::string(buf.data(), end);
}

std::string PeerMessage::FormatPoseValue(float value) {
  std::array<char, 64> buf{};
  const auto [end, ec] = std::to_chars(buf.data(), buf.data() + buf.size(), value, std::chars_format::general, 7);
  if (ec != std::errc()) return "0";
  std::string out(buf.data(), end);
  std::replace(out.begin(), out.end(), 'e', 'E');
  return out;
}

namespace {

std::optional<float> ParseFiniteFloat(std::string_view text) {
  const std::optional<double> v = PeerMessage::ParseFinite(text);
  // Tested before the cast, because converting a double beyond the range of float is undefined;
  // 1e39 passes ParseFinite and is refused here.
  if (!v || std::fabs(*v) > std::numeric_limits<float>::max()) return std::nullopt;
  return static_cast<float>(*v);
}

}  // namespace

std::optional<PeerMessage::TimeSync> PeerMessage::ParseTimeSyncReply(std::string_view payload) {
  const std::vector<std::string> fields = text::Split(payload, ',');
  if (fields.size() < 2) return std::nullopt;
  const std::optional<double> asked = ParseFinite(fields[0]);
  const std::optional<double> left = ParseFinite(fields[1]);
  if (!asked || !left) return std::nullopt;
  return TimeSync{*asked, std::clamp(*left, 0.0, 3.0)};
}

std::string PeerMessage::TimeSyncReplyPayload(std::string_view request, double secondsLeft) {
  // The request is echoed unchanged, so the asker gets its own clock back: "12.50000" with 2
  // seconds left gives "12.50000,2.00000".
  return std::string(request) + "," + FormatClock(secondsLeft);
}

std::optional<PeerMessage::Pose> PeerMessage::ParsePose(std::string_view payload) {
  const std::vector<std::string> fields = text::Split(payload, '_');
  // Fields past the fifth are not read, so what follows the closing underscore of PosePayload is
  // ignored.
  if (fields.size() < 5) return std::nullopt;
  const std::optional<float> x = ParseFiniteFloat(fields[0]);
  const std::optional<float> rotY = ParseFiniteFloat(fields[1]);
  const std::optional<float> z = ParseFiniteFloat(fields[2]);
  const std::optional<int> seq = ParseInt(fields[3]);
  const std::optional<float> time = ParseFiniteFloat(fields[4]);
  if (!x || !rotY || !z || !seq || !time) return std::nullopt;
  return Pose{*x, *rotY, *z, *seq, *time};
}

std::string PeerMessage::PosePayload(const Pose& pose) {
  return FormatPoseValue(pose.x) + "_" + FormatPoseValue(pose.rotY) + "_" + FormatPoseValue(pose.z) + "_" +
         std::to_string(pose.sequence) + "_" + FormatPoseValue(pose.time) + "_";
}

std::optional<PeerMessage::PlayerInfo> PeerMessage::ParsePlayerInfo(std::string_view info) {
  if (info.find(',') == std::string_view::npos) return std::nullopt;
  const std::vector<std::string> fields = text::Split(info, ',');
  const std::optional<int> flag = ParseInt(fields[0]);
  if (!flag || (*flag != 0 && *flag != 1)) return std::nullopt;
  // Separators go first: a tab in a name becomes a space, where StripControls alone would join the
  // two words.
  std::string name = StripControls(ReplaceSeparators(fields[1]));
  // Counted in code points, not bytes, so the cut does not split a character; a name of 20 shows
  // as 15 characters and "..".
  if (UiUtf8::CodePointCount(name) > kShownNameLength) name = UiUtf8::Prefix(name, kShownNameLength) + "..";
  return PlayerInfo{*flag, std::move(name)};
}

std::optional<std::vector<PeerMessage::PeerListEntry>> PeerMessage::ParsePeerList(std::string_view payload,
                                                                                 std::size_t maxEntries) {
  std::vector<PeerListEntry> entries;
  bool marked = false;
  for (const std::string& entry : text::Split(payload, '|')) {
    // Skips the empty piece after the closing "|". An entry that has a comma but a bad address or
    // port refuses the whole list instead.
    if (entry.find(',') == std::string::npos) continue;
    const std::vector<std::string> fields = text::Split(entry, ',');
    const std::optional<net::Ipv4Address> ip = net::ParseIpv4(fields[0]);
    const std::optional<std::uint16_t> port = net::ParsePort(fields[1]);
    if (!ip || !port) return std::nullopt;
    PeerListEntry e;
    e.endpoint = net::Endpoint{*ip, *port};
    e.self = fields.size() >= 3 && fields[2] == "1";
    if (e.self) {
      if (marked) return std::nullopt;
      marked = true;
    }
    e.address = e.self ? fields[0] + "," + fields[1] : entry;
    entries.push_back(std::move(e));
    // Tested after the push, so exactly maxEntries entries pass and one more refuses the list.
    if (entries.size() > maxEntries) return std::nullopt;
  }
  if (entries.empty()) return std::nullopt;
  return entries;
}

std::string PeerMessage::ReplaceSeparators(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    switch (c) {
      case ',': case '<': case '>': case '#': case '&': case '|': case '\t': case '\n': case '\r':
        c = ' ';
        break;
      default:
        break;
    }
  }
  return out;
}

std::string PeerMessage::StripControls(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  std::size_t pos = 0;
  while (pos < text.size()) {
    const std::size_t from = pos;
    // Next moves pos past what it decoded, so from and pos enclose the raw bytes of this
    // character.
    const char32_t cp = UiUtf8::Next(text, pos);
    if (cp < 0x20 || (cp >= 0x7F && cp <= 0x9F)) continue;
    if (cp == 0xFFFD && text.substr(from, pos - from) != "\xEF\xBF\xBD") {
      out += "\xEF\xBF\xBD";  // a broken byte shows as the replacement character, as labels draw it
      continue;
    }
    out.append(text.substr(from, pos - from));
  }
  return out;
}

}  // namespace vandrel
