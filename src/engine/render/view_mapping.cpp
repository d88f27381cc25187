/*
 * Fits the design space into the output once, in the constructor; the window conversions then
 * scale window units to output pixels before applying that fit.
 */
#include "engine/render/view_mapping.hpp"

#include <algorithm>

namespace engine {

namespace {

// A minimised window reports no size; one pixel keeps every mapping finite.
float at_least_one(float v) {
    return v >= 1.0f ? v : 1.0f;
}

}  // namespace

ViewMapping::ViewMapping(Vec2 output_size, Vec2 design_size)
    : output_size_(at_least_one(output_size.x), at_least_one(output_size.y)),
      design_size_(at_least_one(design_size.x), at_least_one(design_size.y)) {
    // The smaller ratio makes both axes fit. A 1920x1200 output gives min(0.75, 0.83) = 0.75, so
    // 1920x1080 is shown with 60 pixels free above and below.
    scale_ = std::min(output_size_.x / design_size_.x, output_size_.y / design_size_.y);
    const Vec2 shown = design_size_ * scale_;
    viewport_ = Rect{(output_size_ - shown) * 0.5f, shown};
}

Vec2 ViewMapping::pixels_per_window_unit(Vec2 window_size) const {
    return {output_size_.x / at_least_one(window_size.x),
            output_size_.y / at_least_one(window_size.y)};
}

Vec2 ViewMapping::window_to_design(Vec2 window_point, Vec2 window_size) const {
    const Vec2 ratio = pixels_per_window_unit(window_size);
    return to_design({window_point.x * ratio.x, window_point.y * ratio.y});
}

Vec2 ViewMapping::window_motion_to_design(Vec2 window_motion, Vec2 window_size) const {
    const Vec2 ratio = pixels_per_window_unit(window_size);
    // A motion is a distance, so unlike a point it must not have the viewport position subtracted.
    return Vec2{window_motion.x * ratio.x, window_motion.y * ratio.y} / scale_;
}

}  // namespace engine
