/*
 * Drives a world by hand: input calls change its input state, and the world advances only through
 * Step. Press, Release and the key calls take no step themselves, while Tap and Drag do.
 */
#include "platform/headless/HeadlessHost.h"

namespace vandrel {

HeadlessHost::HeadlessHost(WorldSettings settings) : world_(std::make_unique<World>(std::move(settings))) {}

void HeadlessHost::StepFrames(int frames) {
  for (int i = 0; i < frames; ++i) world_->Step();
}

void HeadlessHost::StepSeconds(double seconds) {
  // The margin absorbs rounding: ten frames of 0.1 can sum to 0.9999999999999999, which must count
  // as one second and not cause an eleventh step.
  double end = world_->realtime() + seconds - 1e-9;
  while (world_->realtime() < end) world_->Step();
}

void HeadlessHost::Press(Vector2 screen) { world_->input().PressPointer(screen); }
void HeadlessHost::Release() { world_->input().ReleasePointer(); }

void HeadlessHost::Tap(Vector2 screen) {
  Press(screen);
  world_->Step();
  Release();
  world_->Step();
}

void HeadlessHost::MovePointer(Vector2 screen) { world_->input().MovePointer(screen); }

void HeadlessHost::Drag(Vector2 from, Vector2 to, int frames) {
  Press(from);
  world_->Step();
  for (int i = 1; i <= frames; ++i) {
    // With 4 frames t is 0.25, 0.5, 0.75 and 1, so the last move lands on the target; the whole
    // drag takes 6 steps.
    const float t = static_cast<float>(i) / static_cast<float>(frames > 0 ? frames : 1);
    MovePointer(from + (to - from) * t);
    world_->Step();
  }
  Release();
  world_->Step();
}

void HeadlessHost::TypeText(const std::string& text) { world_->input().TypeText(text); }
void HeadlessHost::PressKey(Key k) { world_->input().PressKey(k); }
void HeadlessHost::ReleaseKey(Key k) { world_->input().ReleaseKey(k); }

}  // namespace vandrel
