/*
 * Counts the flash down to zero and scales its light to match.
 */
#include "game/enemies/hit_flash.hpp"

#include <algorithm>

namespace game {

void HitFlash::advance(double dt) {
    left_ = std::max(0.0, left_ - dt);
}

float HitFlash::strength() const {
    // With 0.05 s left: 0.8 * 0.5 = 0.4.
    return PEAK * static_cast<float>(left_ / DURATION);
}

}  // namespace game
