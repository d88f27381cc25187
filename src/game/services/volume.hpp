#pragma once

#include <algorithm>
#include <cmath>

namespace game {

// Linear volume 0..1 as decibels: 1 is 0 dB, 0 (or less) the floor of -80 dB.
inline float linear_to_db(float volume_linear) {
    return 20.0f * std::log10(std::max(volume_linear, 0.0001f));
}

}  // namespace game
