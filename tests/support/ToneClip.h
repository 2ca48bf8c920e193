#pragma once

#include <memory>
#include <string>

#include "platform/audio/AudioClip.h"

namespace vandrel::test {

// A mono 8 kHz clip of one constant sample value, so a mix is the sum of the playing copies' values.
[[nodiscard]] std::shared_ptr<AudioClip> ToneClip(float seconds, float value = 0.01f, std::string name = "tone");

}  // namespace vandrel::test
