/*
 * Settles which children a box places and how much room each takes, filling in missing sizes axis
 * by axis.
 */
#include "engine/ui/box_child.hpp"

#include "engine/ui/ui_element.hpp"

namespace engine {

UiElement* BoxChild::arranged(Element& child) {
    auto* item = dynamic_cast<UiElement*>(&child);
    return item && item->visible() && !item->is_removal_pending() ? item : nullptr;
}

const UiElement* BoxChild::arranged(const Element& child) {
    return arranged(const_cast<Element&>(child));
}

Vec2 BoxChild::extent(const UiElement& element) {
    const Vec2 own = element.size();
    if (own.x > 0.0f && own.y > 0.0f)
        return own;
    // An element sized 200 by 0 with a minimum of 50 by 40 takes 200 by 40.
    const Vec2 least = element.minimum_size();
    return {own.x > 0.0f ? own.x : least.x, own.y > 0.0f ? own.y : least.y};
}

}  // namespace engine
