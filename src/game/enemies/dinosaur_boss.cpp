/*
 * Adds one meal to the usual enemy step: once health falls below EAT_THRESHOLD of the maximum, the
 * boss removes the nearest plant and heals. Without a plant has_eaten_ stays false, so later steps
 * try again.
 */
#include "game/enemies/dinosaur_boss.hpp"

#include <spdlog/spdlog.h>

#include "engine/core/stage.hpp"
#include "game/enemies/enemy_kinds.hpp"

namespace game {

DinosaurBoss::DinosaurBoss() : EnemyBase(EnemyKinds::get("DinosaurBoss")) {}

void DinosaurBoss::step(double dt) {
    EnemyBase::step(dt);
    if (!wants_to_eat())
        return;
    if (auto* plant = nearest_plant())
        eat(*plant);
}

bool DinosaurBoss::wants_to_eat() const {
    return !has_eaten_ && is_active() && get_current_health() < EAT_THRESHOLD * max_health;
}

engine::Element* DinosaurBoss::nearest_plant() const {
    if (!stage())
        return nullptr;
    const engine::Vec2 here = global_position();
    engine::Element* nearest = nullptr;
    float nearest_distance = 0.0f;
    for (engine::Element* plant : stage()->group(PLANT_GROUP)) {
        // A plant already due to leave can still be in the group and must not be eaten.
        if (plant->is_removal_pending())
            continue;
        // Squared lengths rank the same as real ones and need no square root.
        const float distance = (plant->global_position() - here).length_squared();
        if (!nearest || distance < nearest_distance) {
            nearest = plant;
            nearest_distance = distance;
        }
    }
    return nearest;
}

void DinosaurBoss::eat(engine::Element& plant) {
    has_eaten_ = true;
    plant.remove_later();
    heal(HEAL_RATIO * max_health);
    spdlog::info("[DinosaurBoss] 吞食最近植物，恢复 20% 生命");
}

}  // namespace game
