#pragma once

#include <string>

#include "engine/math/vec2.hpp"

namespace engine {

// One input happening, with pointer positions in design coordinates (2560 x 1440).
struct InputEvent {
    enum class Kind { mouse_button, mouse_motion, touch, touch_drag, key };
    enum Button { left = 1, middle = 2, right = 3, wheel_up = 4, wheel_down = 5 };

    Kind kind = Kind::mouse_motion;
    Vec2 position;
    Vec2 relative;         // motion since the last event of this pointer
    int button = 0;        // mouse buttons
    int touch_index = 0;   // touches and touch drags
    bool pressed = false;  // buttons, touches, keys
    bool repeat = false;   // keys held down
    std::string key;       // key name as written in input scripts: "Escape", "F8", "A"
    bool handled = false;

    bool is_pointer() const { return kind != Kind::key; }
    // A left press or a touch going down: what a tap or click starts with.
    bool is_pointer_press() const {
        return (kind == Kind::mouse_button && button == left && pressed) ||
               (kind == Kind::touch && pressed);
    }
    bool is_pointer_release() const {
        return (kind == Kind::mouse_button && button == left && !pressed) ||
               (kind == Kind::touch && !pressed);
    }
    // The cancel action: Escape, or the Android back key.
    bool is_cancel() const {
        return kind == Kind::key && pressed && !repeat && (key == "Escape" || key == "AC Back");
    }
    // Which pointer this is, so presses and releases pair up: the mouse is -1.
    int pointer_id() const {
        return kind == Kind::touch || kind == Kind::touch_drag ? touch_index : -1;
    }

    static InputEvent mouse_button(Vec2 at, int button, bool pressed);
    static InputEvent mouse_motion(Vec2 at, Vec2 relative);
    static InputEvent touch(Vec2 at, int index, bool pressed);
    static InputEvent touch_drag(Vec2 at, Vec2 relative, int index);
    static InputEvent key_event(std::string key, bool pressed, bool repeat = false);
};

}  // namespace engine
