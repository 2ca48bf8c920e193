#pragma once

namespace vandrel {

class BtnManager;

// The multiplayer entries of the play scene's click dispatcher: the panel buttons 0 (to the menu)
// and 8 (back to the lobby), the play button in peer mode and the codes 1 and 98 to 105.
// The match session hands them the buttons the play scene passes on (PeerPlay::HandleButton).
class P2PButtonActions {
 public:
  // Returns true when the dispatch stops here (no closing sound).
  static bool Dispatch(BtnManager& button);

 private:
  static void Leave();
  static void BackToMenu();
};

}  // namespace vandrel
