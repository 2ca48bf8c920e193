#pragma once

#include <functional>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/ui/Text.h"

namespace vandrel {

class Button;
class Image;
class Object;
class Text;

// A modal panel the simulated platform shows over the game (video, leaderboard, popup), drawn with
// the game's own canvas so it also works off screen and headless. It lives on a canvas of its own
// that is kept across scene loads and sits above every game canvas; a full-screen shade keeps the
// game's buttons from being clicked through it. A full-screen one (a video, a leaderboard) pauses the
// game while it shows, as a phone pauses an app behind such a screen; the panel itself keeps running.
class DesktopOverlay final : public Component {
 public:
  static constexpr int kSortOrder = 30000;

  // Opens a panel now; the world must have a scene loaded.
  static DesktopOverlay* Open(const std::string& name, const std::string& title, const std::string& body);

  // The game stands still until this panel has gone.
  void PauseGameWhileOpen();

  void SetTitle(const std::string& title);
  void SetBody(const std::string& body);
  // A button along the bottom of the panel; `onClick` runs on its click.
  Button* AddButton(const std::string& label, std::function<void()> onClick);
  // A bar across the panel filled to `amount` (0..1), made on first use.
  void SetProgress(float amount);
  // Takes the panel away (at the end of the frame); the Escape key does it too, calling onEscape.
  void Close();
  [[nodiscard]] bool closing() const noexcept { return closing_; }

  // Called every frame with the frame time while it shows.
  std::function<void(double)> onUpdate;
  std::function<void()> onEscape;

  [[nodiscard]] Text* titleLabel() const { return title_.get(); }
  [[nodiscard]] Text* bodyLabel() const { return body_.get(); }
  [[nodiscard]] int buttonCount() const noexcept { return buttons_; }
  // The button of that index, for scripted clicks.
  [[nodiscard]] Button* button(int index) const;

  [[nodiscard]] bool RunsWhilePaused() const override { return true; }

 protected:
  void OnUpdate() override;

 private:
  Ref<Text> title_;
  Ref<Text> body_;
  Ref<Object> panel_;
  Ref<Image> progress_;
  int buttons_ = 0;
  bool closing_ = false;
};

}  // namespace vandrel
