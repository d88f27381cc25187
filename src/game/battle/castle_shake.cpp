/*
 * Shakes the battlefield and flashes a picture at the castle gate when hit points are lost. Setup
 * collects the map's children that come before the heads-up display, places this element behind
 * them in the order and works out the gate. A loss then restarts two countdowns; update() turns
 * the first into an offset for the collected elements, and draw() turns the second into the flash.
 */
#include "game/battle/castle_shake.hpp"

#include <sigc++/functors/mem_fun.h>

#include <algorithm>
#include <cmath>

#include "engine/core/stage.hpp"
#include "engine/render/canvas.hpp"
#include "game/battle/castle.hpp"
#include "game/enemies/enemy_spawner.hpp"

namespace game {

CastleShake* CastleShake::add_to(engine::Element& map, Castle& castle) {
    // Added first, because take_field() uses this element as a stop mark and then moves it within
    // the map.
    auto* shake = map.emplace_child<CastleShake>(castle);
    shake->take_field(map);
    shake->find_gate(map);
    return shake;
}

CastleShake::CastleShake(Castle& castle) : engine::Element(NAME) {
    castle.hit_points_lost.connect(sigc::mem_fun(*this, &CastleShake::on_hit_points_lost));
}

float CastleShake::flash() const {
    return FLASH_PEAK * static_cast<float>(flash_left_ / FLASH_TIME);
}

// Everything before the heads-up display, which then draws over the flash.
void CastleShake::take_field(engine::Element& map) {
    const engine::Element* hud = map.find(HUD_START);
    for (const auto& child : map.children()) {
        // Without a heads-up display the walk ends at this element instead.
        if (child.get() == hud || child.get() == this)
            break;
        field_.emplace_back(child.get());
    }
    // The count of collected children is also the index just after them: with two before the
    // display, this element goes to index 2.
    map.move_child(this, field_.size());
}

// Every route leads to the castle; the first spawner's tells where its gate is.
void CastleShake::find_gate(const engine::Element& map) {
    for (const auto& child : map.children()) {
        const auto* spawner = dynamic_cast<const EnemySpawner*>(child.get());
        if (!spawner)
            continue;
        const std::vector<engine::Vec2> route = spawner->build_waypoints();
        // A spawner without a route is passed over and the next one is tried.
        if (!route.empty()) {
            // The route is in the spawner's coordinates, so its last point goes through global
            // ones into the map's.
            gate_ = map.to_local(spawner->to_global(route.back()));
            return;
        }
    }
}

void CastleShake::on_hit_points_lost(int /*lost*/) {
    // A new hit starts both countdowns afresh instead of adding to them, and the size of the loss
    // does not matter.
    shake_left_ = SHAKE_TIME;
    flash_left_ = FLASH_TIME;
}

void CastleShake::update(double dt) {
    if (shake_left_ <= 0.0 && flash_left_ <= 0.0)
        return;
    shake_left_ = std::max(0.0, shake_left_ - dt);
    flash_left_ = std::max(0.0, flash_left_ - dt);
    if (shake_left_ <= 0.0) {
        // The field has to be put back in this step, since once both countdowns are over the early
        // return above skips everything.
        show_offset({});
        return;
    }
    const double shaken = SHAKE_TIME - shake_left_;
    // The remainder starts the pattern over when the shake outlasts it.
    const auto step = static_cast<size_t>(shaken / SHAKE_STEP_TIME) % SHAKE_PATTERN.size();
    // Falls evenly with the time left, so halfway through the shake the amplitude is halved.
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
        // Elements that have gone since the setup are skipped through their handles.
        if (engine::Element* element = handle.get())
            element->set_shown_offset(offset);
    }
}

void CastleShake::draw(engine::Canvas& canvas) const {
    if (flash_left_ <= 0.0 || !gate_)
        return;
    engine::ResourceCache* resources = stage() ? stage()->resources() : nullptr;
    const engine::Vec2 side{FLASH_SIDE, FLASH_SIDE};
    canvas.set_additive(true);
    // This element is not part of the collected field, so the offset is added here to keep the
    // flash on the shaking gate. Half the side is taken off because the rectangle starts at its
    // corner.
    flash_picture_.draw(canvas, resources, {*gate_ + offset_ - side * 0.5f, side},
                        engine::Rgba::white().faded(flash()));
    canvas.set_additive(false);
}

}  // namespace game
