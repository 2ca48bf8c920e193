#pragma once

#include <cstdint>
#include <vector>

namespace vandrel {

// The scene's drawing order: farthest first, equal depths in the order they were collected.
// A sort key for a triangle's depth (positive, or infinity).
[[nodiscard]] std::uint32_t DepthKey(float depth) noexcept;
// Fills `order` with the indices of `keys`, ascending by key and stable; `spare` is scratch space.
void SortBackToFront(const std::vector<std::uint32_t>& keys, std::vector<std::uint32_t>& order,
                     std::vector<std::uint32_t>& spare);

}  // namespace vandrel
