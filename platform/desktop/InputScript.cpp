/*
 * Parses a text script into time-ordered events and plays them into a world's input, one Feed call
 * per frame. Parse checks everything up front, so Feed never meets a malformed event. Feed walks
 * events_ with next_ and never goes back; strokes that need a later release wait in
 * pendingRelease_, which is worked off before new events are taken. An event held up by a tap or
 * key is played in a later call, not dropped.
 */
#include "platform/desktop/InputScript.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <sstream>

#include "platform/core/World.h"
#include "platform/render/RenderModule.h"

namespace vandrel {
namespace {

template <typename T>
std::optional<T> Number(const std::string& s) {
  T v{};
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  // The whole word must be the number: "1.5" passes, while "1.5s" and an empty word give none.
  if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
  return v;
}

std::string Trim(const std::string& s) {
  auto b = s.find_first_not_of(" \t\r");
  if (b == std::string::npos) return {};
  auto e = s.find_last_not_of(" \t\r");
  return s.substr(b, e - b + 1);
}

}  // namespace

std::optional<Key> InputScript::KeyNamed(const std::string& name) {
  // Letters and digits are found by offset, which needs Key::A onwards and Key::Alpha0 onwards to
  // be consecutive. Both cases of a letter give the same key, but the longer names must match
  // exactly.
  if (name.size() == 1 && name[0] >= 'A' && name[0] <= 'Z')
    return static_cast<Key>(static_cast<int>(Key::A) + (name[0] - 'A'));
  if (name.size() == 1 && name[0] >= 'a' && name[0] <= 'z')
    return static_cast<Key>(static_cast<int>(Key::A) + (name[0] - 'a'));
  if (name.size() == 1 && name[0] >= '0' && name[0] <= '9')
    return static_cast<Key>(static_cast<int>(Key::Alpha0) + (name[0] - '0'));
  static const std::pair<const char*, Key> kNamed[] = {
      {"Space", Key::Space}, {"Return", Key::Return}, {"Escape", Key::Escape}, {"Backspace", Key::Backspace},
      {"Tab", Key::Tab},     {"Left", Key::Left},     {"Right", Key::Right},   {"Up", Key::Up},
      {"Down", Key::Down}};
  for (const auto& [n, k] : kNamed)
    if (name == n) return k;
  return std::nullopt;
}

std::optional<InputScript> InputScript::Parse(const std::string& text, std::string& error) {
  InputScript script;
  std::istringstream lines(text);
  std::string raw;
  int lineNo = 0;
  while (std::getline(lines, raw)) {
    ++lineNo;
    // The cut at '#' comes before any parsing, so typed words and screenshot paths cannot contain
    // that character.
    std::string line = Trim(raw.substr(0, raw.find('#')));
    if (line.empty()) continue;
    std::istringstream words(line);
    std::string timeWord, action;
    words >> timeWord >> action;
    auto fail = [&](const std::string& why) {
      error = "line " + std::to_string(lineNo) + ": " + why;
      return std::nullopt;
    };
    Event ev;
    ev.line = lineNo;
    auto t = Number<double>(timeWord);
    // Written as !(t >= 0) so that "nan", which from_chars accepts, is refused too; the upper
    // limit also refuses "inf".
    if (!t || !(*t >= 0) || *t > 1e7) return fail("the time \"" + timeWord + "\" is not a number of seconds");
    ev.time = *t;
    auto point = [&]() -> bool {
      std::string xs, ys, extra;
      words >> xs >> ys;
      auto x = Number<float>(xs), y = Number<float>(ys);
      // Both values must lie in 0..1 and nothing may follow them: "tap 0.5 0.5" passes, "tap 0.5
      // 0.5 1" fails.
      if (!x || !y || !(*x >= 0 && *x <= 1) || !(*y >= 0 && *y <= 1) || (words >> extra)) return false;
      ev.x = *x;
      ev.y = *y;
      return true;
    };
    std::string rest;
    if (action == "tap" || action == "press" || action == "move") {
      ev.action = action == "tap" ? Action::Tap : action == "press" ? Action::Press : Action::Move;
      if (!point()) return fail(action + " wants X and Y between 0 and 1");
    } else if (action == "release") {
      ev.action = Action::Release;
    } else if (action == "key" || action == "keydown" || action == "keyup") {
      ev.action = action == "key" ? Action::Key : action == "keydown" ? Action::KeyDown : Action::KeyUp;
      std::string name;
      words >> name;
      auto k = KeyNamed(name);
      if (!k) return fail("no key is named \"" + name + "\"");
      ev.key = *k;
    } else if (action == "text" || action == "screenshot") {
      ev.action = action == "text" ? Action::Text : Action::Screenshot;
      // Takes the rest of the line, so words and paths may contain spaces.
      std::getline(words, rest);
      ev.text = Trim(rest);
      if (ev.text.empty()) return fail(action + " wants " + (action == "text" ? "words" : "a path"));
    } else if (action == "quit") {
      ev.action = Action::Quit;
    } else {
      return fail("unknown action \"" + action + "\"");
    }
    script.events_.push_back(std::move(ev));
  }
  // Lines need not be in time order. The sort is stable, so events with the same time keep the
  // order of the script, such as a press before its release.
  std::stable_sort(script.events_.begin(), script.events_.end(),
                   [](const Event& a, const Event& b) { return a.time < b.time; });
  return script;
}

void InputScript::Feed(World& world, double time) {
  InputState& in = world.input();
  const float w = static_cast<float>(world.settings().screenWidth);
  const float h = static_cast<float>(world.settings().screenHeight);
  bool tapHeld = false;
  for (auto it = pendingRelease_.begin(); it != pendingRelease_.end();) {
    // A tap pressed in call 1 starts with 4 frames left; calls 2 to 4 count down to 1, call 5
    // releases it, and the next event can come in call 6 at the earliest. A key starts with 1, so
    // the next call releases it and may go straight on to further events.
    if (--it->framesLeft > 0) {
      tapHeld = tapHeld || it->event.action == Action::Tap;
      ++it;
      continue;
    }
    if (it->event.action == Action::Tap) {
      in.ReleasePointer();
      tapHeld = true;
    }
    if (it->event.action == Action::Key) in.ReleaseKey(it->event.key);
    it = pendingRelease_.erase(it);
  }
  // A tap still held, or one released just now, keeps the rest waiting a frame, so the next press is
  // seen as a press of its own.
  if (tapHeld) return;
  // The small margin lets an event at 0.3 play in the frame meant for it even when summed frame
  // times come to slightly less.
  while (next_ < events_.size() && events_[next_].time <= time + 1e-9) {
    const Event& ev = events_[next_++];
    // Fractions become pixels here: x = 0.5 on a screen 1080 wide is 540.
    Vector2 p{ev.x * w, ev.y * h};
    switch (ev.action) {
      case Action::Tap:
        in.PressPointer(p);
        pendingRelease_.push_back({ev, kTapFrames});
        return;
      case Action::Press: in.PressPointer(p); break;
      case Action::Move: in.MovePointer(p); break;
      case Action::Release: in.ReleasePointer(); break;
      case Action::Key:
        in.PressKey(ev.key);
        pendingRelease_.push_back({ev, 1});
        // Returning ends this call's events, so the world sees the key down for a frame before
        // anything else is played.
        return;
      case Action::KeyDown: in.PressKey(ev.key); break;
      case Action::KeyUp: in.ReleaseKey(ev.key); break;
      case Action::Text: in.TypeText(ev.text); break;
      case Action::Screenshot: {
        std::error_code ec;
        // The absolute path is both captured to and recorded, so later changes of the working
        // directory do not affect what screenshots() reports.
        std::string path = std::filesystem::absolute(ev.text, ec).string();
        (void)world.GetModule<RenderModule>().CaptureToFile(path);
        shots_.push_back(path);
        break;
      }
      // Only raises the flag; other events already due are still played, and the caller has to ask
      // quitRequested.
      case Action::Quit: quit_ = true; break;
    }
  }
}

std::vector<std::string> InputScript::unplayedScreenshots() const {
  std::vector<std::string> out;
  // Everything from next_ on has not been played. These paths are as written in the script, unlike
  // the absolute ones in screenshots().
  for (std::size_t i = next_; i < events_.size(); ++i)
    if (events_[i].action == Action::Screenshot) out.push_back(events_[i].text);
  return out;
}

}  // namespace vandrel
