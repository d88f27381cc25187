/*
 * Fills its rectangle with a colour, skipping the fill when alpha is 0, and passes each pointer
 * press on as the pressed signal.
 */
#include "game/screens/wheel_backdrop.hpp"

#include "engine/input/input_event.hpp"
#include "engine/render/canvas.hpp"

namespace game {

WheelBackdrop::WheelBackdrop() : engine::UiElement("Backdrop", engine::PointerRule::catch_input) {}

void WheelBackdrop::draw(engine::Canvas& canvas) const {
    if (color_.a > 0.0f)
        canvas.fill_rect(rect(), color_);
}

void WheelBackdrop::handle_pointer(engine::InputEvent& event) {
    if (event.is_pointer_press())
        pressed.emit();
}

}  // namespace game
