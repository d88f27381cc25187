/*
 * Centres children by giving each one half of the space it leaves free, using the same child
 * filter and extents for measuring and placing.
 */
#include "engine/ui/center_box.hpp"

#include <algorithm>

#include "engine/ui/box_child.hpp"

namespace engine {

CenterBox::CenterBox(std::string name) : UiElement(std::move(name), PointerRule::ignore) {}

Vec2 CenterBox::minimum_size() const {
    Vec2 largest;
    for (const auto& child : children()) {
        const UiElement* item = BoxChild::arranged(*child);
        if (!item)
            continue;
        const Vec2 extent = BoxChild::extent(*item);
        largest = {std::max(largest.x, extent.x), std::max(largest.y, extent.y)};
    }
    return largest;
}

void CenterBox::arrange() {
    const Vec2 area = BoxChild::extent(*this);
    for (const auto& child : children()) {
        UiElement* item = BoxChild::arranged(*child);
        if (!item)
            continue;
        // In a 200 wide box a 60 wide child lands at 70; a 240 wide one lands at -20, overhanging
        // both sides equally.
        item->set_position((area - BoxChild::extent(*item)) * 0.5f);
    }
}

}  // namespace engine
