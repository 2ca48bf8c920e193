#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Task.h"

namespace vandrel {

class Object;
class Text;
class Image;

// The loading screen of the boot scene: loads the start scene in the background with its activation
// held back, shows the progress, then lets the scene in and slides its panel away (or, without a
// panel, a capture of the screen). Its object survives scene loads; a later copy removes itself.
//
// Scene values: startScene ("MainScene"), percentText, progressImage (filled image), loadingPanel (with a
// RectTransform; slides up by its own height), overlay (required, hidden at the end), spinners.
class LoadSceneManager : public Component {
 public:
  std::string startScene = "MainScene";
  Ref<Text> percentText;
  Ref<Image> progressImage;
  bool spinning = false;
  static Ref<LoadSceneManager> instance;
  Ref<Object> loadingPanel;
  Ref<Object> overlay;
  std::vector<Ref<Object>> spinners;

  using SnapshotCallback = std::function<void(Object* image)>;

  void LoadScene(const std::string& sceneName);
  static void PlaySnapshotTransition();
  // The capture task: the screen as an image object under `parent`, handed to `callback`; the capture
  // itself is kept for kSnapshotLifetime after it. The caller starts it.
  [[nodiscard]] static Task CaptureSnapshotRoutine(Ref<Object> parent, SnapshotCallback callback, Ref<Object> imageTemplate);
  static void SlideSnapshotAway(Object* image);

  // The label's value for a load progress: whole percent, truncated toward zero.
  [[nodiscard]] static int DisplayedPercent(float progress) noexcept;

  static constexpr float kCompleteProgress = 0.9f;
  static constexpr float kSpinDegreesPerSecond = 180.0f;
  static constexpr const char* kSnapshotTemplate = "Omvu/Prefabs/LoadScreenImage";
  // Seconds the captured screen is kept after the capture.
  static constexpr double kSnapshotLifetime = 3.1;

 protected:
  void OnWake() override;
  void OnStart() override;
  void OnUpdate() override;

 private:
  static Task LoadSceneAsyncRoutine(Ref<LoadSceneManager> self, std::string sceneName);
  void FinishLoad();
};

}  // namespace vandrel
