#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/net/Endpoint.h"

namespace vandrel {

// One peer message taken apart, and the payloads that carry numbers or names, read and written the
// same on every device (full stop as decimal point, whatever the language). A payload that fails
// to read is none, so a forged or broken message changes nothing.
class PeerMessage {
 public:
  std::string code;     // "000" when the text is shorter than three characters
  std::string payload;  // everything after the code

  [[nodiscard]] static PeerMessage Split(std::string_view message);

  // Whole numbers: optional sign and digits only. Floats: plain or exponent form, finite only.
  [[nodiscard]] static std::optional<int> ParseInt(std::string_view text);
  [[nodiscard]] static std::optional<double> ParseFinite(std::string_view text);
  // Clock values with exactly five decimals; pose values with up to 7 significant digits.
  [[nodiscard]] static std::string FormatClock(double seconds);
  [[nodiscard]] static std::string FormatPoseValue(float value);

  // "002": the asker's clock and the answerer's seconds left, the latter clamped to 0..3.
  struct TimeSync {
    double askedAt = 0;
    double secondsLeft = 0;
  };
  [[nodiscard]] static std::optional<TimeSync> ParseTimeSyncReply(std::string_view payload);
  [[nodiscard]] static std::string TimeSyncReplyPayload(std::string_view request, double secondsLeft);

  // "120": x, rotation about y, z, sequence and the sender's clock, each followed by "_".
  struct Pose {
    float x = 0;
    float rotY = 0;
    float z = 0;
    int sequence = 0;
    float time = 0;
  };
  [[nodiscard]] static std::optional<Pose> ParsePose(std::string_view payload);
  [[nodiscard]] static std::string PosePayload(const Pose& pose);

  // "003" and "010": the sign-in flag (0 or 1), a comma, the name. The name is cleaned of separators
  // and control characters and cut to 15 characters and "..".
  struct PlayerInfo {
    int signedIn = 0;
    std::string name;
  };
  static constexpr std::size_t kShownNameLength = 15;
  [[nodiscard]] static std::optional<PlayerInfo> ParsePlayerInfo(std::string_view info);

  // "011": entries "address,port" or "address,port,1" (the receiver's own), each closed by "|".
  // Checked whole: every entry an address with a port, at most `maxEntries`, one own mark at most.
  struct PeerListEntry {
    std::string address;  // "a.b.c.d,port", the own mark removed
    net::Endpoint endpoint;
    bool self = false;
  };
  [[nodiscard]] static std::optional<std::vector<PeerListEntry>> ParsePeerList(std::string_view payload,
                                                                               std::size_t maxEntries);

  // Separators become spaces: , < > # & | tab, line feed and carriage return.
  [[nodiscard]] static std::string ReplaceSeparators(std::string_view text);
  // Control characters (C0, DEL, C1) removed.
  [[nodiscard]] static std::string StripControls(std::string_view text);
};

}  // namespace vandrel
