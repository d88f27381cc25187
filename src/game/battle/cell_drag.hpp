#pragma once

#include <optional>

#include "engine/math/rect.hpp"
#include "engine/math/vec2.hpp"

namespace game {

// One press on a cell in edit mode, from press to release: it stays a tap until the pointer
// has travelled DRAG_THRESHOLD from the press point, then becomes a move, or a resize when
// it began on the resize grip. Points are on the screen; rectangles are in the parent's
// coordinates.
class CellDrag {
public:
    enum class Mode { NONE, MOVE, RESIZE };

    static constexpr float DRAG_THRESHOLD = 6.0f;
    static constexpr engine::Vec2 MIN_SIZE{60.0f, 60.0f};

    // A new press replaces an earlier one. `on_grip`: the press lies on the resize grip.
    void press(int pointer_id, engine::Vec2 at, engine::Rect cell, bool on_grip);
    // The cell's new rectangle for the pointer at `at`, or nothing while the press is still
    // a tap (or no press is active). A move stays inside `parent_size`.
    std::optional<engine::Rect> motion(engine::Vec2 at, engine::Vec2 parent_size);
    // Ends the press; true when it never became a drag (a tap).
    bool release();

    bool active() const { return active_; }
    int pointer_id() const { return pointer_id_; }
    Mode mode() const { return mode_; }

private:
    engine::Rect moved_to(engine::Vec2 travel, engine::Vec2 parent_size) const;
    engine::Rect resized_by(engine::Vec2 travel) const;

    bool active_ = false;
    int pointer_id_ = -1;
    engine::Vec2 press_point_;
    engine::Rect at_press_;
    bool on_grip_ = false;
    Mode mode_ = Mode::NONE;
};

}  // namespace game
