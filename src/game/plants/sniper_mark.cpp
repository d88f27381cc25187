#include "game/plants/sniper_mark.hpp"

#include <utility>

#include "engine/anim/tween.hpp"
#include "engine/core/stage.hpp"
#include "engine/loading/resource_cache.hpp"
#include "engine/render/canvas.hpp"

namespace game {

SniperMark::SniperMark(std::string icon_path)
    : engine::Element("SniperMark"), icon_path_(std::move(icon_path)) {
    set_layer(LAYER);
}

void SniperMark::entered() {
    if (engine::ResourceCache* resources = stage()->resources()) {
        texture_ = resources->texture(icon_path_);
        texture_size_ = resources->texture_size(texture_);
    }
    const auto opacity = [this](float o) { icon_opacity_ = o; };
    const auto width = [this](float w) { icon_scale_.x = w; };
    engine::Tween::on(*this)
        ->property(opacity, 1.0f, PULSE_OPACITY, PULSE_HALF_PERIOD)
        .parallel()
        .property(width, ICON_SCALE, PULSE_WIDTH_SCALE, PULSE_HALF_PERIOD)
        .property(opacity, PULSE_OPACITY, 1.0f, PULSE_HALF_PERIOD)
        .parallel()
        .property(width, PULSE_WIDTH_SCALE, ICON_SCALE, PULSE_HALF_PERIOD)
        .set_loops(0);
}

void SniperMark::draw(engine::Canvas& canvas) const {
    if (texture_ == engine::NO_TEXTURE)
        return;
    // The scales are those of a crosshair picture about 14 times its shown size; ours is
    // drawn at its shown size, so the rest scale maps to the picture's own size.
    const engine::Vec2 size =
        engine::Vec2{texture_size_.x * icon_scale_.x, texture_size_.y * icon_scale_.y} / ICON_SCALE;
    canvas.picture(texture_, texture_size_, {size * -0.5f, size},
                   engine::Rgba::white().faded(icon_opacity_));
}

}  // namespace game
