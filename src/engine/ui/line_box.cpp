/*
 * Measures the run of children, then walks them again to place each one after the last. Both
 * passes work in along and across terms, which compose() turns back into x and y, so rows and
 * columns share the code.
 */
#include "engine/ui/line_box.hpp"

#include <algorithm>

#include "engine/ui/box_child.hpp"

namespace engine {
LineBox::LineBox(std::string name, Axis axis)
    : UiElement(std::move(name), PointerRule::ignore), axis_(axis) {}

Vec2 LineBox::compose(float along_axis, float across_axis) const {
    return axis_ == Axis::row ? Vec2{along_axis, across_axis} : Vec2{across_axis, along_axis};
}

Vec2 LineBox::minimum_size() const {
    float length = 0.0f;
    float thickness = 0.0f;
    int count = 0;
    for (const auto& child : children()) {
        const UiElement* item = BoxChild::arranged(*child);
        if (!item)
            continue;
        const Vec2 extent = BoxChild::extent(*item);
        length += along(extent);
        thickness = std::max(thickness, across(extent));
        ++count;
    }
    // Spacing goes only between children: three of length 40 with spacing 16 need 120 + 32 = 152.
    if (count > 1)
        length += spacing_ * static_cast<float>(count - 1);
    return compose(length, thickness);
}

void LineBox::arrange() {
    const Vec2 needed = minimum_size();
    const Vec2 area = BoxChild::extent(*this);
    // The run's free length sets the start; it is negative when the children need more than the
    // box has.
    float at = align_offset(align_, along(area) - along(needed));
    for (const auto& child : children()) {
        UiElement* item = BoxChild::arranged(*child);
        if (!item)
            continue;
        const Vec2 extent = BoxChild::extent(*item);
        const float cross = align_offset(cross_align_, across(area) - across(extent));
        item->set_position(compose(at, cross));
        // With spacing 16, children of length 40 start 56 apart.
        at += along(extent) + spacing_;
    }
}

}  // namespace engine
