#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/core/Input.h"

namespace vandrel {

class World;

// Timed pointer and key events for demos and whole-game runs, one per line:
//     TIME ACTION [ARGS]     (TIME in seconds of game time; '#' starts a comment)
// Actions: tap X Y (held for a few frames, as a finger does, so fixed steps see it), press X Y,
// move X Y, release (X and Y are fractions of the screen from its bottom left), key NAME (pressed,
// released a frame later), keydown NAME, keyup NAME, text WORDS,
// screenshot PATH, quit. Key names: A..Z, 0..9, Space, Return, Escape, Backspace, Tab, Left, Right,
// Up, Down.
class InputScript {
 public:
  enum class Action { Tap, Press, Move, Release, Key, KeyDown, KeyUp, Text, Screenshot, Quit };
  struct Event {
    double time = 0;
    Action action = Action::Tap;
    float x = 0, y = 0;
    vandrel::Key key = vandrel::Key::None;
    std::string text;  // typed words or a screenshot path
    int line = 0;
  };

  // None, with the first bad line in `error`, when a line does not parse.
  [[nodiscard]] static std::optional<InputScript> Parse(const std::string& text, std::string& error);
  [[nodiscard]] static std::optional<vandrel::Key> KeyNamed(const std::string& name);

  static constexpr int kTapFrames = 4;

  // Feeds the world's input with every event due by `time` (call before each frame). Key strokes
  // release in the following call, taps after kTapFrames calls. Screenshots are queued on the world's renderer.
  void Feed(World& world, double time);
  [[nodiscard]] bool finished() const noexcept { return next_ >= events_.size() && pendingRelease_.empty(); }
  [[nodiscard]] bool quitRequested() const noexcept { return quit_; }
  [[nodiscard]] const std::vector<Event>& events() const noexcept { return events_; }
  // Paths of the screenshots asked for so far.
  [[nodiscard]] const std::vector<std::string>& screenshots() const noexcept { return shots_; }
  // Paths of the screenshots whose time has not come yet (the run ended before them).
  [[nodiscard]] std::vector<std::string> unplayedScreenshots() const;

 private:
  std::vector<Event> events_;
  std::size_t next_ = 0;
  struct Release {
    Event event;
    int framesLeft;
  };
  std::vector<Release> pendingRelease_;
  std::vector<std::string> shots_;
  bool quit_ = false;
};

}  // namespace vandrel
