/*
 * Turns one pointer press into a tap, a move or a resize of a rectangle. press() stores the start,
 * motion() settles the mode once the pointer has gone far enough, and release() ends the press.
 * Each result is worked out from the rectangle at the press plus the whole travel, so rounding and
 * clamping never build up from one motion to the next.
 */
#include "game/battle/cell_drag.hpp"

#include <algorithm>

namespace game {

void CellDrag::press(int pointer_id, engine::Vec2 at, engine::Rect cell, bool on_grip) {
    active_ = true;
    pointer_id_ = pointer_id;
    press_point_ = at;
    at_press_ = cell;
    on_grip_ = on_grip;
    mode_ = Mode::NONE;
}

std::optional<engine::Rect> CellDrag::motion(engine::Vec2 at, engine::Vec2 parent_size) {
    if (!active_)
        return std::nullopt;
    const engine::Vec2 travel = at - press_point_;
    if (mode_ == Mode::NONE) {
        if (travel.length() < DRAG_THRESHOLD)
            return std::nullopt;
        mode_ = on_grip_ ? Mode::RESIZE : Mode::MOVE;
    }
    return mode_ == Mode::MOVE ? moved_to(travel, parent_size) : resized_by(travel);
}

bool CellDrag::release() {
    // Taken before the reset below; a release without an active press gives false.
    const bool tap = active_ && mode_ == Mode::NONE;
    active_ = false;
    mode_ = Mode::NONE;
    return tap;
}

// The whole travel counts, the first DRAG_THRESHOLD pixels too.
engine::Rect CellDrag::moved_to(engine::Vec2 travel, engine::Vec2 parent_size) const {
    // A cell larger than its parent gets room 0, which pins it to the edge and keeps clamp's upper
    // bound from falling below its lower one.
    const engine::Vec2 room{std::max(0.0f, parent_size.x - at_press_.size.x),
                            std::max(0.0f, parent_size.y - at_press_.size.y)};
    const engine::Vec2 wanted = at_press_.position + travel;
    return {{std::clamp(wanted.x, 0.0f, room.x), std::clamp(wanted.y, 0.0f, room.y)},
            at_press_.size};
}

// The top-left corner stays; there is no upper limit.
engine::Rect CellDrag::resized_by(engine::Vec2 travel) const {
    const engine::Vec2 wanted = at_press_.size + travel;
    return {at_press_.position, {std::max(MIN_SIZE.x, wanted.x), std::max(MIN_SIZE.y, wanted.y)}};
}

}  // namespace game
