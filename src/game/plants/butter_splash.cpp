/*
 * Draws the blot and its droplets in one colour and fades them through the element's opacity. The
 * fade tween, started on entering, also ends the splash.
 */
#include "game/plants/butter_splash.hpp"

#include "engine/anim/tween.hpp"
#include "engine/render/canvas.hpp"

namespace game {

ButterSplash::ButterSplash(double lifetime)
    : engine::Element("ButterSplash"), lifetime_(lifetime) {}

void ButterSplash::entered() {
    set_layer(DRAW_LAYER);
    // The removal is chained after the fade, so lifetime_ is both the fade's length and the
    // splash's time on the map.
    engine::Tween::on(*this)
        ->property([this](float opacity) { set_opacity(opacity); }, 1.0f, 0.0f, lifetime_)
        .call([this] { remove_later(); });
}

void ButterSplash::draw(engine::Canvas& canvas) const {
    canvas.fill_polygon(SHAPE, COLOR);
    canvas.polyline(SHAPE, OUTLINE_COLOR, OUTLINE_WIDTH, true);
    for (size_t i = 0; i < DROPLETS.size(); ++i)
        canvas.fill_circle(DROPLETS[i], DROPLET_RADII[i], COLOR);
}

}  // namespace game
