/*
 * Builds the flame's strip from a root and an aim point, and answers geometry questions about it.
 * The burning test and the drawn tongues share the root, axis and length, but a tongue's own width
 * and jitter never change what covers() accepts.
 */
#include "game/plants/flame_zone.hpp"

#include <algorithm>
#include <cmath>

namespace game {

FlameZone FlameZone::toward(engine::Vec2 root, engine::Vec2 aim) {
    const engine::Vec2 to_aim = aim - root;
    const float distance = to_aim.length();
    FlameZone zone;
    zone.root_ = root;
    zone.axis_ = distance > 0.0f ? to_aim / distance : engine::Vec2{1.0f, 0.0f};
    // An aim 100 px away gives a length of 140; one 380 px away is cut to 400, so an aim beyond
    // that is not reached.
    zone.length_ = std::min(distance + OVERREACH, MAX_LENGTH);
    return zone;
}

// Runs from 26 at the root to 10.4 at the tip, so 18.2 halfway. `along` is not clamped here;
// covers() checks its range first.
float FlameZone::half_width_at(float along) const {
    const float tip_half_width = ROOT_HALF_WIDTH * TIP_SHRINK;
    const float fraction = length_ > 0.0f ? along / length_ : 0.0f;
    return ROOT_HALF_WIDTH + (tip_half_width - ROOT_HALF_WIDTH) * fraction;
}

bool FlameZone::covers(engine::Vec2 point) const {
    const engine::Vec2 offset = point - root_;
    const float along = offset.dot(axis_);
    if (along < 0.0f || along > length_)
        return false;
    // With a unit axis the cross product is the point's distance from the centre line, signed by
    // side.
    return std::abs(offset.cross(axis_)) <= half_width_at(along);
}

std::array<engine::Vec2, 4> FlameZone::tongue(float root_half_width, engine::Vec2 tip_jitter,
                                              float start) const {
    const engine::Vec2 side = axis_.perpendicular();
    const engine::Vec2 end = tip() + tip_jitter;
    // Stopping at half the length keeps the mouth short of the unjittered tip: with a length of
    // 140, a start of 100 becomes 70.
    const engine::Vec2 mouth = root_ + axis_ * std::clamp(start, 0.0f, length_ * 0.5f);
    const float tip_half_width = root_half_width * TIP_SHRINK;
    return {mouth + side * root_half_width, mouth - side * root_half_width,
            end - side * tip_half_width, end + side * tip_half_width};
}

}  // namespace game
