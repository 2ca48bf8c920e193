#pragma once

#include <functional>

#include "play/PeerPlay.h"

namespace vandrel::test {

// A stand-in multiplayer layer for the play scene's tests: values to set and calls counted.
// Registered while it lives (made after the scene is loaded, it takes over from the scene's own).
struct FakePeerPlay : PeerPlay {
  float phase = 0;
  bool won = false;
  bool room = false;
  int played = 0;
  int wins = 0;
  int margin = 3;
  int banners = 0;
  int connects = 0;
  int nameLoads = 0;
  std::function<bool(BtnManager&)> onButton;

  FakePeerPlay() { Register(this); }
  ~FakePeerPlay() override { Unregister(this); }
  FakePeerPlay(const FakePeerPlay&) = delete;
  FakePeerPlay& operator=(const FakePeerPlay&) = delete;

  [[nodiscard]] float MatchPhase() const override { return phase; }
  [[nodiscard]] bool LocalWon() const override { return won; }
  void ShowMatchResult() override { ++banners; }
  [[nodiscard]] bool RoomMatch() const override { return room; }
  [[nodiscard]] int MatchesPlayed() const override { return played; }
  [[nodiscard]] int MatchesWon() const override { return wins; }
  [[nodiscard]] int ScoreMargin() const override { return margin; }
  void ConnectToService() override { ++connects; }
  void LoadPlayerName() override { ++nameLoads; }
  bool HandleButton(BtnManager& button) override { return onButton ? onButton(button) : false; }
};

}  // namespace vandrel::test
