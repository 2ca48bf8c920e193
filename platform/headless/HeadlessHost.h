#pragma once

#include <memory>
#include <string>

#include "platform/core/World.h"

namespace vandrel {

// Runs a world without a display: a deterministic loop with a settable frame time.
class HeadlessHost {
 public:
  explicit HeadlessHost(WorldSettings settings = {});
  [[nodiscard]] World& world() noexcept { return *world_; }

  void StepFrames(int frames);
  // Steps whole frames until at least `seconds` of game time have passed.
  void StepSeconds(double seconds);
  // Steps until the condition holds or `maxFrames` pass; returns whether it held.
  template <typename Pred>
  bool StepUntil(Pred&& pred, int maxFrames = 10000) {
    for (int i = 0; i < maxFrames; ++i) {
      if (pred()) return true;
      world_->Step();
    }
    return pred();
  }

  // Pointer in screen pixels (origin bottom left), as a finger or mouse would give it.
  void Press(Vector2 screen);
  void Release();
  // A press in one frame and the release in the next.
  void Tap(Vector2 screen);
  void MovePointer(Vector2 screen);
  // A finger drag: pressed at `from` for a frame, moved in even steps to `to` over `frames` frames,
  // then released in the next frame (the release frame is stepped too).
  void Drag(Vector2 from, Vector2 to, int frames);
  void TypeText(const std::string& text);
  void PressKey(Key k);
  void ReleaseKey(Key k);

 private:
  std::unique_ptr<World> world_;
};

}  // namespace vandrel
