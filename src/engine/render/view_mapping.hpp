#pragma once

#include "engine/math/rect.hpp"
#include "engine/math/vec2.hpp"

namespace engine {

// How the design space lands on an output of some pixel size: scaled as large as fits with its
// aspect kept, centred, the rest left to black bars. Also maps window points (which a HiDPI
// screen makes coarser than pixels) back to design coordinates for input.
class ViewMapping {
public:
    static constexpr Vec2 DESIGN_SIZE{2560.0f, 1440.0f};

    ViewMapping() : ViewMapping(DESIGN_SIZE) {}
    explicit ViewMapping(Vec2 output_size, Vec2 design_size = DESIGN_SIZE);

    Vec2 output_size() const { return output_size_; }
    Vec2 design_size() const { return design_size_; }
    // Output pixels per design unit, and the other way round.
    float scale() const { return scale_; }
    float units_per_pixel() const { return 1.0f / scale_; }
    // Where the design space sits on the output, in pixels.
    const Rect& viewport() const { return viewport_; }

    Vec2 to_output(Vec2 design) const { return viewport_.position + design * scale_; }
    Vec2 to_design(Vec2 output) const { return (output - viewport_.position) / scale_; }
    // A point of a window `window_size` big (in window coordinates) showing this output.
    Vec2 window_to_design(Vec2 window_point, Vec2 window_size) const;
    // A motion in window coordinates, as a design-space distance.
    Vec2 window_motion_to_design(Vec2 window_motion, Vec2 window_size) const;

private:
    Vec2 pixels_per_window_unit(Vec2 window_size) const;

    Vec2 output_size_;
    Vec2 design_size_;
    float scale_ = 1.0f;
    Rect viewport_;
};

}  // namespace engine
