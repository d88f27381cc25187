#include "game/battle/castle_shake.hpp"

#include <sigc++/functors/mem_fun.h>

#include <algorithm>
#include <cmath>

#include "engine/core/stage.hpp"
#include "engine/render/canvas.hpp"
#include "engine/render/renderer.hpp"
#include "game/battle/castle.hpp"

namespace game {

CastleShake* CastleShake::add_to(engine::Element& map, Castle& castle) {
    auto* shake = map.emplace_child<CastleShake>(castle);
    shake->take_field(map);
    return shake;
}

CastleShake::CastleShake(Castle& castle) : engine::Element(NAME) {
    castle.hit_points_lost.connect(sigc::mem_fun(*this, &CastleShake::on_hit_points_lost));
}

float CastleShake::glow() const {
    return GLOW_PEAK * static_cast<float>(glow_left_ / GLOW_TIME);
}

// Everything before the heads-up display, which then draws over the glow.
void CastleShake::take_field(engine::Element& map) {
    const engine::Element* hud = map.find(HUD_START);
    for (const auto& child : map.children()) {
        if (child.get() == hud || child.get() == this)
            break;
        field_.emplace_back(child.get());
    }
    map.move_child(this, field_.size());
}

void CastleShake::on_hit_points_lost(int /*lost*/) {
    shake_left_ = SHAKE_TIME;
    glow_left_ = GLOW_TIME;
}

void CastleShake::update(double dt) {
    if (shake_left_ <= 0.0 && glow_left_ <= 0.0)
        return;
    shake_left_ = std::max(0.0, shake_left_ - dt);
    glow_left_ = std::max(0.0, glow_left_ - dt);
    if (shake_left_ <= 0.0) {
        show_offset({});
        return;
    }
    const double shaken = SHAKE_TIME - shake_left_;
    const auto step = static_cast<size_t>(shaken / SHAKE_STEP_TIME) % SHAKE_PATTERN.size();
    const float strength = SHAKE_AMPLITUDE * static_cast<float>(shake_left_ / SHAKE_TIME);
    // Whole design pixels: the pictures keep to whole pixels and to their copies.
    const engine::Vec2 at = SHAKE_PATTERN[step] * strength;
    show_offset({std::round(at.x), std::round(at.y)});
}

void CastleShake::show_offset(engine::Vec2 offset) {
    if (offset == offset_)
        return;
    offset_ = offset;
    for (const auto& handle : field_) {
        if (engine::Element* element = handle.get())
            element->set_shown_offset(offset);
    }
}

void CastleShake::draw(engine::Canvas& canvas) const {
    if (glow_left_ <= 0.0)
        return;
    engine::ResourceCache* resources = stage() ? stage()->resources() : nullptr;
    glow_picture_.draw(canvas, resources, {{}, engine::Renderer::DESIGN_SIZE},
                       engine::Rgba::white().faded(glow()));
}

}  // namespace game
