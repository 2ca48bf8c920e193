/*
 * Orders the cameras for the backend and holds screen captures until a drawn picture can be
 * written. The constructor hooks three frame stages: Render draws and then writes what is waiting,
 * while the other two write only captures left from earlier frames. All writing goes through
 * WriteCaptures, which leaves the queue alone while the backend cannot read its screen.
 */
#include "platform/render/RenderModule.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderTexture.h"

namespace vandrel {

RenderModule::RenderModule(World& world) : world_(world) {
  world.AddStageHandler(FrameStage::FixedAfterUpdates, this);
  world.AddStageHandler(FrameStage::InterfaceEvents, this);
  world.AddStageHandler(FrameStage::Render, this);
}

RenderModule::~RenderModule() = default;

void RenderModule::RunStage(FrameStage stage) {
  switch (stage) {
    case FrameStage::FixedAfterUpdates:
    case FrameStage::InterfaceEvents:
      // The screen still holds an earlier picture here, so a capture asked for in frame 8 waits
      // while one left from frame 7 is written.
      WriteCaptures(true);
      break;
    case FrameStage::Render:
      if (backend_) {
        backend_->RenderFrame(world_);
        drawnFrame_ = world_.frameCount();
      }
      WriteCaptures(false);
      break;
    default:
      break;
  }
}

void RenderModule::Shutdown() { WriteCaptures(false); }

void RenderModule::RegisterCamera(Camera* camera) {
  // Null entries must go before the sort, which dereferences both sides of each comparison;
  // `camera` must not be null for the same reason.
  cameras_.erase(std::remove_if(cameras_.begin(), cameras_.end(), [](const Ref<Camera>& c) { return !c; }),
                 cameras_.end());
  cameras_.emplace_back(camera);
  std::stable_sort(cameras_.begin(), cameras_.end(), [](const Ref<Camera>& a, const Ref<Camera>& b) {
    return a->creationOrder() < b->creationOrder();
  });
}

std::vector<Camera*> RenderModule::Cameras() const {
  std::vector<Camera*> out;
  for (const auto& ref : cameras_)
    if (Camera* c = ref.get(); c && c->isActiveAndEnabled()) out.push_back(c);
  // cameras_ is already in creation order, so a stable sort by depth alone keeps that order among
  // equal depths.
  std::stable_sort(out.begin(), out.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
  return out;
}

// An enabled camera on an object named "MainCamera" wins over earlier ones; failing that, the
// first created enabled camera is used, or null when there is none.
Camera* RenderModule::MainCamera() const {
  Camera* first = nullptr;
  for (const auto& ref : cameras_) {
    Camera* c = ref.get();
    if (!c || !c->isActiveAndEnabled()) continue;
    if (c->gameObject()->name() == "MainCamera") return c;
    if (!first) first = c;
  }
  return first;
}

void RenderModule::RenderCamera(Camera& camera) {
  if (!backend_) {
    Log::Warning("no renderer is installed; camera " + camera.name() + " draws nothing");
    return;
  }
  backend_->RenderCamera(world_, camera, camera.targetTexture.get());
}

std::optional<PixelImage> RenderModule::ReadPixels(Rect rect) {
  PixelRect r{static_cast<int>(rect.x), static_cast<int>(rect.y), static_cast<int>(rect.width),
              static_cast<int>(rect.height)};
  // The active texture comes first, so it can be read even with no backend installed.
  if (active_) return active_->image().CropFromBottom(r);
  if (!backend_) {
    Log::Error("no renderer is installed; the screen pixels cannot be read");
    return std::nullopt;
  }
  auto image = backend_->ReadScreen(r);
  if (!image) Log::Error("the renderer could not read the screen pixels");
  return image;
}

bool RenderModule::CaptureToFile(const std::string& path) {
  if (!backend_) {
    Log::Error("no renderer is installed; no screen capture to " + path);
    return false;
  }
  pending_.push_back({path, world_.frameCount()});
  return true;
}

void RenderModule::WriteCaptures(bool onlyEarlierFrames) {
  if (pending_.empty()) return;
  if (backend_ && !backend_->CanReadScreen()) return;
  std::vector<Pending> due;
  std::vector<Pending> keep;
  for (auto& p : pending_) {
    if (onlyEarlierFrames && p.frame >= world_.frameCount()) {
      keep.push_back(std::move(p));
    } else {
      due.push_back(std::move(p));
    }
  }
  // Due captures leave the queue before they are written, so a failed one is logged once and not
  // tried again.
  pending_ = std::move(keep);
  for (const auto& p : due) {
    if (backend_ && backend_->WriteScreenPng(p.path)) {
      written_.insert(p.path);
    } else {
      Log::Error("the screen capture to " + p.path + " failed");
    }
  }
}

}  // namespace vandrel
