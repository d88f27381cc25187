/*
 * Draws a button's face from the picture for its current state, enlarging a borrowed normal
 * picture on hover.
 */
#include "engine/ui/picture_button.hpp"

#include "engine/render/canvas.hpp"

namespace engine {
namespace {

// Without a hover picture of its own, the picture swells a little under the mouse.
constexpr float HOVER_SCALE = 1.05f;

}  // namespace

PictureButton::PictureButton(std::string name) : Button(std::move(name)) {
    // Replaces the faces the base constructor left with default ones, so no pictures are set at
    // first.
    faces() = ButtonFaces{};
    set_size({160.0f, 160.0f});
}

void PictureButton::set_picture(ButtonState state, std::string path) {
    faces().picture(state).set_path(std::move(path));
}

void PictureButton::draw_face(Canvas& canvas, const Rect& box) const {
    const ButtonFaces& faces = current_faces();
    const ButtonState now = state();
    const PictureLook* picture = faces.picture_for(now);
    // Has to precede the swell test, since borrows_picture() can be true with no normal picture.
    if (!picture)
        return;
    const bool swell = now == ButtonState::hover && faces.borrows_picture(now);
    if (swell) {
        const Vec2 center = box.center();
        canvas.push_transform(
            Transform::from_parts(center - center * HOVER_SCALE, 0.0f, {HOVER_SCALE, HOVER_SCALE}));
    }
    picture->draw_fitted(canvas, resources(), box, fit_, picture_tint(faces, now));
    if (swell)
        canvas.pop_transform();
}

}  // namespace engine
