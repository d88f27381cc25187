/*
 * Draws a fitted picture, mirroring it through a canvas transform so that the fitting itself needs
 * no knowledge of flips.
 */
#include "engine/ui/picture.hpp"

#include "engine/render/canvas.hpp"

namespace engine {

Picture::Picture(std::string name, std::string path)
    : UiElement(std::move(name), PointerRule::ignore), look_(std::move(path)) {}

FittedPicture Picture::placement() const {
    return fit_picture(fit_, natural_size(), rect());
}

void Picture::draw(Canvas& canvas) const {
    const bool mirrored = flip_h_ || flip_v_;
    if (mirrored) {
        // Mirror about the rectangle's centre so the picture stays in place.
        const Vec2 flip{flip_h_ ? -1.0f : 1.0f, flip_v_ ? -1.0f : 1.0f};
        const Vec2 center = rect().center();
        // A flipped axis maps x to 2 * center.x - x: with the centre at 50, 10 goes to 90. An
        // unflipped axis gets offset 0.
        canvas.push_transform(Transform::from_parts(
            {center.x - center.x * flip.x, center.y - center.y * flip.y}, 0.0f, flip));
    }
    look_.draw_fitted(canvas, resources(), rect(), fit_, Rgba::white());
    // Must match the push above, or the mirroring would carry over to later drawing.
    if (mirrored)
        canvas.pop_transform();
}

}  // namespace engine
