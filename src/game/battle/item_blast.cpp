/*
 * Plays a short full-screen burst: entering starts a wall-clock tween that takes progress_ from 0
 * to 1, draw derives the sizes and opacities from that one value, and the end of the tween asks
 * for the element's removal.
 */
#include "game/battle/item_blast.hpp"

#include <algorithm>

#include "engine/anim/tween.hpp"
#include "engine/render/canvas.hpp"
#include "engine/render/view_mapping.hpp"

namespace game {
namespace {

constexpr engine::Vec2 SCREEN = engine::ViewMapping::DESIGN_SIZE;
constexpr engine::Rgba FLASH{1.0f, 0.82f, 0.45f, 1.0f};
constexpr engine::Rgba CORE{1.0f, 0.97f, 0.85f, 1.0f};
constexpr engine::Rgba RING{1.0f, 0.55f, 0.18f, 1.0f};
constexpr float FLASH_OPACITY = 0.55f;
constexpr int RINGS = 3;

}  // namespace

ItemBlast::ItemBlast() : engine::Element("ItemBlast") {
    set_layer(LAYER);
    set_pause_rule(engine::PauseRule::always);
}

void ItemBlast::entered() {
    engine::Tween::on(*this, engine::TimeBase::wall)
        ->property([this](float p) { progress_ = p; }, 0.0f, 1.0f, DURATION,
                   engine::Easing::quad_out)
        .call([this] { remove_later(); });
}

void ItemBlast::draw(engine::Canvas& canvas) const {
    const float fade = 1.0f - progress_;
    canvas.fill_rect({{0.0f, 0.0f}, SCREEN}, FLASH.faded(FLASH_OPACITY * fade * fade));
    const engine::Vec2 middle = SCREEN * 0.5f;
    const float reach = SCREEN.x * 0.6f;
    canvas.fill_circle(middle, reach * 0.25f * (0.4f + progress_), CORE.faded(0.7f * fade));
    for (int ring = 0; ring < RINGS; ++ring) {
        const float lag = 0.15f * static_cast<float>(ring);
        // Ring n starts once progress passes 0.15 n and is stretched so that all rings reach full
        // radius together at progress 1. Ring 2 at progress 0.65 has a spread of 0.35 / 0.7 = 0.5.
        const float spread = std::max(progress_ - lag, 0.0f) / (1.0f - lag);
        if (spread <= 0.0f)
            continue;
        canvas.circle_outline(middle, reach * spread, RING.faded(fade), 40.0f * fade + 4.0f);
    }
}

}  // namespace game
