#pragma once

namespace vandrel {

// The pending screen capture, if any.
struct ScreenshotRequest {
  static constexpr int None = -1;
  static constexpr int CaptureOnly = 0;
  static constexpr int CaptureAndShare = 1;
  static constexpr int EditorNumbered = 2;
};

}  // namespace vandrel
