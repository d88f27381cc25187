/*
 * Lets the player move and resize the weather icon while it is editable. A press records the
 * pointer, the position and the size, and later events from that pointer are applied to those
 * recorded values, not to the previous event, so errors do not add up. The grip is only a visual
 * child: the icon itself takes the input and decides from the press point whether to move or
 * resize.
 */
#include "game/battle/weather_icon.hpp"

#include <algorithm>

#include "engine/input/input_event.hpp"
#include "engine/ui/panel.hpp"
#include "game/battle/plant_cell.hpp"

namespace game {

WeatherIcon::WeatherIcon() : engine::Picture("WeatherIcon") {
    set_pointer_rule(engine::PointerRule::ignore);
}

void WeatherIcon::set_editable(bool editable) {
    editable_ = editable;
    // Switching the mode either way ends a drag in progress, so it cannot carry on when editing is
    // turned on again.
    dragging_ = resizing_ = false;
    set_pointer_rule(editable_ ? engine::PointerRule::catch_input : engine::PointerRule::ignore);
    set_pointer_shape(editable_ ? engine::PointerShape::move : engine::PointerShape::arrow);
    if (engine::Panel* grip = grip_.get())
        grip->set_visible(editable_);
}

// The corner that resizes shows as the cells' resize grip does.
void WeatherIcon::entered() {
    engine::Picture::entered();
    // Entering again must not add a second grip.
    if (grip_)
        return;
    auto* grip = emplace_child<engine::Panel>("ResizeHandle");
    grip->set_look(PlantCell::handle_look());
    grip->set_pointer_rule(engine::PointerRule::ignore);
    grip->set_visible(editable_);
    grip_ = grip;
    // Sizes set before the grip existed could not place it, so it is placed here once.
    size_changed();
}

void WeatherIcon::size_changed() {
    if (engine::Panel* grip = grip_.get()) {
        grip->set_position(size() - engine::Vec2{CORNER, CORNER});
        grip->set_size({CORNER, CORNER});
    }
}

// Positions come in the icon's coordinates at the press, so their differences are the
// pointer's travel on the screen.
void WeatherIcon::handle_pointer(engine::InputEvent& event) {
    if (!editable_)
        return;
    if (event.is_pointer_press()) {
        event.handled = true;
        dragging_ = true;
        // A new press takes over from any earlier pointer, starting from the icon's present
        // position and size.
        pointer_id_ = event.pointer_id();
        press_point_ = event.position;
        position_at_press_ = position();
        size_at_press_ = size();
        // Both coordinates must lie in the corner square: at size 160 that means x and y of at
        // least 132.
        resizing_ = event.position.x >= size().x - CORNER && event.position.y >= size().y - CORNER;
        return;
    }
    if (!dragging_ || !owns(event))
        return;
    event.handled = true;
    if (event.is_pointer_release())
        dragging_ = resizing_ = false;
    else
        drag_to(event.position);
}

bool WeatherIcon::owns(const engine::InputEvent& event) const {
    if (event.pointer_id() != pointer_id_)
        return false;
    using Kind = engine::InputEvent::Kind;
    // A negative id stands for the mouse, which moves by mouse_motion; other ids move by
    // touch_drag.
    return event.is_pointer_release() ||
           event.kind == (pointer_id_ < 0 ? Kind::mouse_motion : Kind::touch_drag);
}

void WeatherIcon::drag_to(engine::Vec2 at) {
    const engine::Vec2 travel = at - press_point_;
    if (!resizing_) {
        set_position(position_at_press_ + travel);
        return;
    }
    // Only horizontal travel counts. From 160, a travel of 50 gives 210, while -150 would give 10
    // and is held at MIN_SIDE, 48.
    const float side = std::clamp(size_at_press_.x + travel.x, MIN_SIDE, MAX_SIDE);
    set_size({side, side});
}

}  // namespace game
