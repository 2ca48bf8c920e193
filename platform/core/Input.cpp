/*
 * Turns pointer and key events into per-frame input state and answers the game's static queries
 * from the input of whichever world World::Current() returns at that moment. Held flags last until
 * the matching release, while the down and up flags, typed text and drag last until EndFrame, so
 * it must run after the game has read them.
 */
#include "platform/core/Input.h"

#include "platform/core/World.h"

namespace vandrel {

void InputState::PressPointer(Vector2 position) {
  pointerPosition_ = position;
  pressPosition_ = position;
  // A press while already held moves both positions but is not counted as a new press.
  if (!pointerHeld_) {
    pointerDown_ = true;
    ++pressCount_;
  }
  pointerHeld_ = true;
}

void InputState::MovePointer(Vector2 position) { pointerPosition_ = position; }

void InputState::ReleasePointer(Vector2 position) {
  pointerPosition_ = position;
  // A release without a press raises no up flag.
  if (pointerHeld_) pointerUp_ = true;
  pointerHeld_ = false;
}

void InputState::PressKey(Key k) {
  int i = static_cast<int>(k);
  // Repeated presses of a held key do not raise the down flag again.
  if (!held_[i]) down_[i] = true;
  held_[i] = true;
}

void InputState::ReleaseKey(Key k) { held_[static_cast<int>(k)] = false; }

void InputState::EndFrame() {
  // The held flags and touches_ are left alone; the touch list changes only through SetTouches.
  pointerDown_ = pointerUp_ = false;
  for (bool& d : down_) d = false;
  typed_.clear();
  drag_ = {};
}

bool Input::GetPointer() { return World::Current().input().pointerHeld(); }
bool Input::GetPointerDown() { return World::Current().input().pointerDown(); }
bool Input::GetPointerUp() { return World::Current().input().pointerUp(); }
std::uint64_t Input::pointerPressCount() { return World::Current().input().pressCount(); }
Vector2 Input::pointerPosition() { return World::Current().input().pointerPosition(); }
bool Input::GetKey(Key k) { return World::Current().input().keyHeld(k); }
bool Input::GetKeyDown(Key k) { return World::Current().input().keyDown(k); }
const std::string& Input::typedText() { return World::Current().input().typedText(); }
float Input::GetDragX() { return World::Current().input().drag().x; }
float Input::GetDragY() { return World::Current().input().drag().y; }
int Input::touchCount() { return static_cast<int>(World::Current().input().touches().size()); }
Touch Input::GetTouch(int index) {
  const auto& t = World::Current().input().touches();
  // An index out of range yields a default Touch, whose phase is Began, so callers should check
  // touchCount first.
  if (index < 0 || index >= static_cast<int>(t.size())) return {};
  return t[static_cast<size_t>(index)];
}

}  // namespace vandrel
