#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace vandrel {

enum class Key {
  None, A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
  Keypad0, Keypad1, Keypad2, Keypad3, Keypad4, Keypad5, Keypad6, Keypad7, Keypad8, Keypad9,
  Space, Return, Escape, Backspace, Tab, Left, Right, Up, Down,
  Count
};

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  Vector2 position;
  TouchPhase phase = TouchPhase::Began;
};

// What the player did, as the game reads it: valid for a whole frame, fixed steps included.
// Backends (or tests) feed it between frames; the world clears the per-frame flags after each frame.
class InputState {
 public:
  // Feeding, from the backend or a script. Positions are screen pixels, origin bottom left.
  void PressPointer(Vector2 position);
  void MovePointer(Vector2 position);
  void ReleasePointer(Vector2 position);
  void ReleasePointer() { ReleasePointer(pointerPosition_); }
  void PressKey(Key k);
  void ReleaseKey(Key k);
  void TypeText(const std::string& utf8) { typed_ += utf8; }
  void SetDrag(Vector2 delta) { drag_ = delta; }
  void SetTouches(std::vector<Touch> touches) { touches_ = std::move(touches); }
  void EndFrame();

  // Reading.
  [[nodiscard]] bool pointerHeld() const noexcept { return pointerHeld_; }
  [[nodiscard]] bool pointerDown() const noexcept { return pointerDown_; }
  [[nodiscard]] bool pointerUp() const noexcept { return pointerUp_; }
  [[nodiscard]] Vector2 pointerPosition() const noexcept { return pointerPosition_; }
  // Where the last press of this frame began (a press and release inside one frame keep it).
  [[nodiscard]] Vector2 pressPosition() const noexcept { return pressPosition_; }
  // Presses begun so far: a reader that remembers it sees a press that began and ended between two of
  // its looks, which the held flag alone would hide.
  [[nodiscard]] std::uint64_t pressCount() const noexcept { return pressCount_; }
  [[nodiscard]] bool keyHeld(Key k) const noexcept { return held_[static_cast<int>(k)]; }
  [[nodiscard]] bool keyDown(Key k) const noexcept { return down_[static_cast<int>(k)]; }
  [[nodiscard]] const std::string& typedText() const noexcept { return typed_; }
  [[nodiscard]] Vector2 drag() const noexcept { return drag_; }
  [[nodiscard]] const std::vector<Touch>& touches() const noexcept { return touches_; }

 private:
  bool pointerHeld_ = false, pointerDown_ = false, pointerUp_ = false;
  Vector2 pointerPosition_{}, pressPosition_{};
  std::uint64_t pressCount_ = 0;
  bool held_[static_cast<int>(Key::Count)] = {};
  bool down_[static_cast<int>(Key::Count)] = {};
  std::string typed_;
  Vector2 drag_{};
  std::vector<Touch> touches_;
};

// The game's view of the current world's input.
struct Input {
  [[nodiscard]] static bool GetPointer();
  [[nodiscard]] static bool GetPointerDown();
  [[nodiscard]] static bool GetPointerUp();
  // Presses of the primary pointer begun so far (see InputState::pressCount).
  [[nodiscard]] static std::uint64_t pointerPressCount();
  [[nodiscard]] static Vector2 pointerPosition();
  [[nodiscard]] static bool GetKey(Key k);
  [[nodiscard]] static bool GetKeyDown(Key k);
  [[nodiscard]] static const std::string& typedText();
  // Horizontal and vertical pointer drag of this frame, in screen pixels.
  [[nodiscard]] static float GetDragX();
  [[nodiscard]] static float GetDragY();
  [[nodiscard]] static int touchCount();
  [[nodiscard]] static Touch GetTouch(int index);
};

}  // namespace vandrel
