/*
 * Draws leaf pictures over the plants straight from the buffs' state, keeping no list of marked
 * plants, so nothing has to be updated when a plant comes or goes. The plants are reached through
 * their attacks, whose parent is taken as the plant.
 */
#include "game/battle/leaf_marks.hpp"

#include "engine/core/stage.hpp"
#include "engine/ui/ui_element.hpp"
#include "game/battle/placement.hpp"
#include "game/battle/plant_buffs.hpp"
#include "game/plants/plant_attack_base.hpp"

namespace game {

LeafMarks::LeafMarks(const PlantBuffs& buffs, Placement& placement)
    : engine::Element("LeafMarks"), buffs_(buffs), placement_(placement) {
    set_layer(LAYER);
}

void LeafMarks::draw(engine::Canvas& canvas) const {
    const bool speed = buffs_.speed_leaf_given();
    const bool power = buffs_.power_leaf_given();
    if (!speed && !power)
        return;
    engine::ResourceCache* resources = stage() ? stage()->resources() : nullptr;
    const engine::Vec2 origin = global_position();
    const engine::Vec2 mark{MARK_SIZE, MARK_SIZE};
    placement_.for_each_attack([&](const PlantAttackBase& attack) {
        const auto* plant = dynamic_cast<const engine::UiElement*>(attack.parent());
        if (!plant)
            return;
        const engine::Rect at = plant->global_rect();
        const engine::Vec2 top_left = at.position - origin - mark * 0.25f;
        if (speed)
            speed_leaf_.draw(canvas, resources, {top_left, mark}, engine::Rgba::white());
        // Both leaves overhang the plant by a quarter of their size, 14 of 56 units. On a plant
        // 100 wide the power leaf starts at 100 - 28 - 14 = 58 and ends at 114, mirroring the
        // speed leaf, which starts at -14.
        if (power)
            power_leaf_.draw(canvas, resources,
                             {top_left + engine::Vec2{at.size.x - MARK_SIZE * 0.5f, 0.0f}, mark},
                             engine::Rgba::white());
    });
}

}  // namespace game
