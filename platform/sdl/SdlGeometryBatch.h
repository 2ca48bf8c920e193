#pragma once

#include <SDL.h>

#include <functional>
#include <vector>

namespace vandrel {

// Triangles collected for one SDL_RenderGeometry call: consecutive triangles with the same texture
// go out together, so a canvas or a sorted scene costs few calls.
class SdlGeometryBatch {
 public:
  // Sees every call as it goes out (texture, vertices, count).
  using Observer = std::function<void(SDL_Texture*, const SDL_Vertex*, int)>;

  explicit SdlGeometryBatch(SDL_Renderer* renderer, const Observer* observer = nullptr)
      : renderer_(renderer), observer_(observer && *observer ? observer : nullptr) {}
  SdlGeometryBatch(const SdlGeometryBatch&) = delete;
  SdlGeometryBatch& operator=(const SdlGeometryBatch&) = delete;
  ~SdlGeometryBatch() { Flush(); }

  void Add(SDL_Texture* texture, const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c) {
    if (texture != texture_) {
      Flush();
      texture_ = texture;
    }
    vertices_.push_back(a);
    vertices_.push_back(b);
    vertices_.push_back(c);
  }
  // A quad given by its corners in order around it.
  void AddQuad(SDL_Texture* texture, const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c,
               const SDL_Vertex& d) {
    Add(texture, a, b, c);
    Add(texture, a, c, d);
  }
  void Flush() {
    if (vertices_.empty()) return;
    SDL_RenderGeometry(renderer_, texture_, vertices_.data(), static_cast<int>(vertices_.size()), nullptr, 0);
    if (observer_) (*observer_)(texture_, vertices_.data(), static_cast<int>(vertices_.size()));
    vertices_.clear();
    ++calls_;
  }
  [[nodiscard]] int calls() const noexcept { return calls_; }

 private:
  SDL_Renderer* renderer_;
  const Observer* observer_;
  SDL_Texture* texture_ = nullptr;
  std::vector<SDL_Vertex> vertices_;
  int calls_ = 0;
};

}  // namespace vandrel
