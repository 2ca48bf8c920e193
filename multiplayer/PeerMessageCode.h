/*
 * Fixes the codes both ends of a connection must agree on, three characters long because
 * PeerMessage::Split cuts there.
 */
#pragma once

#include <string_view>

namespace vandrel {

// The three-character codes that open every peer message; the payload follows directly.
struct PeerMessageCode {
  // Split also reports this code for a text that is too short.
  static constexpr std::string_view Hello = "000";
  static constexpr std::string_view TimeSyncRequest = "001";
  static constexpr std::string_view TimeSyncReply = "002";
  static constexpr std::string_view PlayerInfo = "003";
  static constexpr std::string_view PlayerInfoRequest = "004";
  static constexpr std::string_view Leaving = "-10";
  static constexpr std::string_view GuestHello = "010";
  static constexpr std::string_view PeerList = "011";
  static constexpr std::string_view SkinId = "100";
  static constexpr std::string_view SkinRequest = "101";
  static constexpr std::string_view Score = "110";
  static constexpr std::string_view Pose = "120";
  static constexpr std::string_view RoomStartSeed = "200";
  // SendRoundResult builds this code and the next from 98 plus the won flag, without these names,
  // so a change here must be made there too.
  static constexpr std::string_view RoundWon = "099";
  static constexpr std::string_view RoundLost = "098";
  static constexpr std::string_view RematchSeed = "190";
};

}  // namespace vandrel
