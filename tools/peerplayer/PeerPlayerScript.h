#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace vandrel {

class HeadlessHost;

// What one headless player does in a match, frame by frame: find or open the match, play its
// rounds (pressing the play field from a given second of a round on, or never), press play again
// between rounds, and print one line per event on stdout.
class PeerPlayerScript {
 public:
  struct Options {
    std::string mode = "quick";  // quick, host, guest
    std::string roomId;          // guest: the room to join
    int players = 2;             // host: start once the table holds this many
    int rounds = 1;
    std::vector<double> pressFrom;  // per round: seconds after the begin from which it presses; <0 never
    std::string name = "Player";
    double leaveAfter = -1;  // quick: press Leave this long after the search starts, then only watch
    double idleSeconds = 10; // after leaving: watch this long, then done
    int recoverPort = 0;
    double tapGap = 0.3;     // seconds between two presses     // quick: the port to type into the port field when the saved one is taken
  };

  PeerPlayerScript(HeadlessHost& host, Options options);
  // One step after a frame; false once the script is done.
  bool Step();
  [[nodiscard]] int exitCode() const noexcept { return exitCode_; }

 private:
  void Press(int actionCode);
  void Announce(const std::string& line);
  void Lobby();
  void WatchRound();

  HeadlessHost& host_;
  Options options_;
  int exitCode_ = 0;
  int round_ = 0;            // rounds begun
  bool inRound_ = false;
  bool announcedRoom_ = false;
  bool announcedWait_ = false;
  double roundBegin_ = 0;
  double lastPress_ = -1;
  double lastLobbyPress_ = -100;
  double doneAt_ = -1;
  double viewAt_ = -1;
  float lastPhase_ = 0;
  double fullSince_ = -1;
  Vector3 grendoGoal_{0, 0, 1};
  int lastSent_ = 0;
  std::int64_t frames_ = 0;
  double searchedAt_ = -1;
  double leftAt_ = -1;
  bool typedPort_ = false;
  int expected_ = 0;  // host: players to wait for from the second round on
  double resultAt_ = -1;
};

}  // namespace vandrel
