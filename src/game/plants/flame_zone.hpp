#pragma once

#include <array>

#include "engine/math/vec2.hpp"

namespace game {

// The burning strip of a pepper's flame, in map coordinates: from the root (the cell
// centre) through the aim point and a little beyond, narrowing linearly toward its tip.
class FlameZone {
public:
    // Pixels the flame reaches past the aim point, and its longest reach from the root.
    static constexpr float OVERREACH = 40.0f;
    static constexpr float MAX_LENGTH = 400.0f;
    static constexpr float ROOT_HALF_WIDTH = 26.0f;
    // Tip half-width as a fraction of the root half-width.
    static constexpr float TIP_SHRINK = 0.4f;

    // A zone pointing right from the origin, for a flame not yet lit.
    FlameZone() = default;
    // Aiming at a point on the root itself points the flame to the right.
    static FlameZone toward(engine::Vec2 root, engine::Vec2 aim);

    engine::Vec2 root() const { return root_; }
    // Unit vector from the root toward the tip.
    engine::Vec2 axis() const { return axis_; }
    float length() const { return length_; }
    engine::Vec2 tip() const { return root_ + axis_ * length_; }

    // Half-width of the burning strip `along` pixels from the root along the axis.
    float half_width_at(float along) const;
    // Whether a point lies on the strip, its edges included.
    bool covers(engine::Vec2 point) const;
    // A drawn tongue of flame: root corners `root_half_width` off the axis, tip corners
    // TIP_SHRINK of that, the tip moved by `tip_jitter`, the root `start` pixels out along the
    // axis (at most half the flame's length). Order: root left, root right, tip right, tip left.
    std::array<engine::Vec2, 4> tongue(float root_half_width, engine::Vec2 tip_jitter,
                                       float start = 0.0f) const;

private:
    engine::Vec2 root_;
    engine::Vec2 axis_{1.0f, 0.0f};
    float length_ = 0.0f;
};

}  // namespace game
