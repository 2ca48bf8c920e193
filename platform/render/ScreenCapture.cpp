/*
 * Turns the name a game gives into a path and hands it to the current world's RenderModule, which
 * queues the capture.
 */
#include "platform/render/ScreenCapture.h"

#include "platform/core/Application.h"
#include "platform/core/Files.h"
#include "platform/core/World.h"
#include "platform/render/RenderModule.h"

namespace vandrel {

std::string ScreenCapture::ResolvePath(const std::string& pathOrName) {
  // Empty names and paths starting with a slash pass through unchanged; only relative names depend
  // on where the game runs.
  if (pathOrName.empty() || pathOrName.front() == '/') return pathOrName;
  if (Application::isEditor()) return pathOrName;
  return Files::Join(Application::persistentDataPath(), pathOrName);
}

bool ScreenCapture::CaptureToFile(const std::string& pathOrName) {
  World* w = World::CurrentOrNull();
  if (!w) return false;
  return w->GetModule<RenderModule>().CaptureToFile(ResolvePath(pathOrName));
}

}  // namespace vandrel
