/*
 * Fills a clip with one repeated sample; 8000 * seconds is cut to whole samples, so 0.5 s gives
 * 4000.
 */
#include "support/ToneClip.h"

#include <cstddef>
#include <utility>
#include <vector>

namespace vandrel::test {

std::shared_ptr<AudioClip> ToneClip(float seconds, float value, std::string name) {
  return AudioClip::Create(std::move(name), 8000, 1, std::vector<float>(static_cast<std::size_t>(8000 * seconds), value));
}

}  // namespace vandrel::test
