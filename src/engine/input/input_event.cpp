/*
 * Each factory starts from a default InputEvent and sets the fields its kind uses, so the others
 * keep their defaults, such as touch_index 0 on mouse events.
 */
#include "engine/input/input_event.hpp"

#include <utility>

namespace engine {

InputEvent InputEvent::mouse_button(Vec2 at, int button, bool pressed) {
    InputEvent e;
    e.kind = Kind::mouse_button;
    e.position = at;
    e.button = button;
    e.pressed = pressed;
    return e;
}

InputEvent InputEvent::mouse_motion(Vec2 at, Vec2 relative) {
    InputEvent e;
    e.kind = Kind::mouse_motion;
    e.position = at;
    e.relative = relative;
    return e;
}

// pointer_id returns this index, so the press, drags and release of one finger must carry the same
// one to pair up.
InputEvent InputEvent::touch(Vec2 at, int index, bool pressed) {
    InputEvent e;
    e.kind = Kind::touch;
    e.position = at;
    e.touch_index = index;
    e.pressed = pressed;
    return e;
}

InputEvent InputEvent::touch_drag(Vec2 at, Vec2 relative, int index) {
    InputEvent e;
    e.kind = Kind::touch_drag;
    e.position = at;
    e.relative = relative;
    e.touch_index = index;
    return e;
}

InputEvent InputEvent::key_event(std::string key, bool pressed, bool repeat) {
    InputEvent e;
    e.kind = Kind::key;
    e.key = std::move(key);
    e.pressed = pressed;
    e.repeat = repeat;
    return e;
}

}  // namespace engine
