/*
 * Tapping flips the state through set_on(), which stores the new value before emitting toggled, so
 * listeners already read the new state.
 */
#include "engine/ui/toggle_button.hpp"

namespace engine {

ToggleButton::ToggleButton(std::string name, std::string text)
    : Button(std::move(name), std::move(text)) {
    faces() = ButtonFaces::from_look(PanelLook::stone_button());
}

void ToggleButton::set_on(bool on, bool emit) {
    if (on == on_)
        return;
    on_ = on;
    if (emit)
        toggled.emit(on_);
}

}  // namespace engine
