/*
 * Draws a filled polygon with CORNERS corners about its origin, fades it from full opacity to none
 * over the given lifetime and then queues its own removal, so its creator need not keep it.
 */
#include "game/plants/attack_flash.hpp"

#include "engine/anim/tween.hpp"
#include "engine/render/canvas.hpp"

namespace game {

AttackFlash::AttackFlash(float radius, engine::Rgba color, double lifetime)
    : engine::Element("Flash"), radius_(radius), color_(color), lifetime_(lifetime) {
    set_layer(LAYER);
}

void AttackFlash::entered() {
    engine::Tween::on(*this)
        ->property([this](float o) { set_opacity(o); }, 1.0f, 0.0f, lifetime_)
        .call([this] { remove_later(); });
}

void AttackFlash::draw(engine::Canvas& canvas) const {
    canvas.fill_regular_polygon({}, radius_, CORNERS, color_);
}

}  // namespace game
