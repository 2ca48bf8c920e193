#pragma once

namespace vandrel {

class BtnManager;

// What the play scene, its rounds and its buttons ask of the multiplayer layer. The match session
// registers itself when it wakes and goes when it is destroyed; with none registered the scene
// plays single-player: no match phase (0), no room match, a margin of 3, and the multiplayer
// buttons do nothing.
class PeerPlay {
 public:
  virtual ~PeerPlay() = default;

  [[nodiscard]] static PeerPlay* current() noexcept { return current_; }
  static void Register(PeerPlay* play) noexcept { current_ = play; }
  static void Unregister(const PeerPlay* play) noexcept {
    if (current_ == play) current_ = nullptr;
  }

  // PlayerP2PNet.matchPhase (1: a peer round runs).
  [[nodiscard]] virtual float MatchPhase() const = 0;
  // The local player won the current peer round; its result banner and message.
  [[nodiscard]] virtual bool LocalWon() const = 0;
  virtual void ShowMatchResult() = 0;
  // A private room (not a quick match), with its round counters; the score lead that decides.
  [[nodiscard]] virtual bool RoomMatch() const = 0;
  [[nodiscard]] virtual int MatchesPlayed() const = 0;
  [[nodiscard]] virtual int MatchesWon() const = 0;
  [[nodiscard]] virtual int ScoreMargin() const = 0;
  // Panel 8 is up: connect to the matchmaking service. Panel 9 is up: the name field is filled.
  virtual void ConnectToService() = 0;
  virtual void LoadPlayerName() = 0;
  // A button of "MainScene" that is the multiplayer layer's: panel buttons 0 and 8, codes 1, 2 (in
  // peer mode) and 98 to 105. True when the dispatch stops there (no closing sound).
  virtual bool HandleButton(BtnManager& button) = 0;

 private:
  static inline PeerPlay* current_ = nullptr;
};

// The single-player answers, for a scene without the multiplayer layer.
[[nodiscard]] inline float PeerMatchPhase() {
  const PeerPlay* play = PeerPlay::current();
  return play ? play->MatchPhase() : 0.0f;
}

}  // namespace vandrel
