/*
 * Animates a drop from joining the map to its removal. entered() starts two tweens side by side:
 * the hop owns height, opacity and the final removal, the squash only the scale.
 */
#include "game/battle/drop_picture.hpp"

#include "engine/anim/tween.hpp"

namespace game {

// The picture is not built here, since a base constructor cannot reach the derived override;
// derived constructors call build_picture() themselves.
DropPicture::DropPicture(float radius) : radius_(radius) {}

void DropPicture::set_radius(float pixels) {
    radius_ = pixels;
    build_picture();
}

double DropPicture::lifetime() const {
    // With the default settings 0.22 + 0.32 + 0.3 + 0.35 = 1.19 seconds.
    return RISE_TIME + FALL_TIME + rest_time_ + fade_time_;
}

void DropPicture::entered() {
    // Must come before start_hop(), which reads it.
    base_height_ = position().y;
    start_hop();
    start_squash();
}

void DropPicture::start_hop() {
    const float top = base_height_ - bounce_height_;
    const auto set_height = [this](float y) { set_position({position().x, y}); };
    engine::Tween::on(*this)
        ->property(set_height, base_height_, top, RISE_TIME, engine::Easing::quad_out)
        .property(set_height, top, base_height_, FALL_TIME, engine::Easing::quad_in)
        .wait(rest_time_)
        .property([this](float opacity) { set_opacity(opacity); }, 1.0f, 0.0f, fade_time_)
        .call([this] { remove_later(); });
}

void DropPicture::start_squash() {
    const engine::Vec2 plain{1.0f, 1.0f};
    const engine::Vec2 squashed{SQUASH_WIDTH, SQUASH_HEIGHT};
    const auto set_squash = [this](engine::Vec2 s) { set_scale(s); };
    engine::Tween::on(*this)
        ->wait(SQUASH_DELAY)
        .property(set_squash, plain, squashed, SQUASH_TIME, engine::Easing::quad_out)
        .property(set_squash, squashed, plain, UNSQUASH_TIME, engine::Easing::elastic_out);
}

}  // namespace game
