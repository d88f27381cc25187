/*
 * Derives a button's four panel looks from one normal look and picks the picture for a state,
 * falling back to the normal picture.
 */
#include "engine/ui/button_faces.hpp"

namespace engine {
namespace {

constexpr float HOVER_LIGHTEN = 0.12f;
constexpr float PRESSED_DARKEN = -0.28f;

}  // namespace

// Overwrites all four looks, so a look chosen by hand for one state must be set afterwards, as
// leaf() does.
void ButtonFaces::set_look(const PanelLook& normal) {
    look(ButtonState::normal) = normal;
    look(ButtonState::hover) = normal.shaded(HOVER_LIGHTEN);
    look(ButtonState::pressed) = normal.shaded(PRESSED_DARKEN);
    look(ButtonState::disabled) = normal.greyed();
}

const PictureLook* ButtonFaces::picture_for(ButtonState state) const {
    if (!pictures[index(state)].empty())
        return &pictures[index(state)];
    const PictureLook& normal = pictures[index(ButtonState::normal)];
    return normal.empty() ? nullptr : &normal;
}

bool ButtonFaces::borrows_picture(ButtonState state) const {
    // Also true when the normal picture is empty, so check picture_for() for null first.
    return state != ButtonState::normal && pictures[index(state)].empty();
}

void ButtonFaces::set_slice(float slice) {
    // Empty entries take the margin too, so a path set later already has it.
    for (auto& picture : pictures)
        picture.set_slice(slice);
}

ButtonFaces ButtonFaces::from_look(const PanelLook& normal) {
    ButtonFaces faces;
    faces.set_look(normal);
    return faces;
}

ButtonFaces ButtonFaces::leaf() {
    ButtonFaces faces = from_look(PanelLook::leaf_button());
    faces.look(ButtonState::pressed) = PanelLook::leaf_button_pressed();
    return faces;
}

}  // namespace engine
