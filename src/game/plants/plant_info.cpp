/*
 * Joins two sources into the card text: the roster record supplies the wording, and a throwaway
 * level 1 component answers which enemies it takes. text_for() passes that component to
 * targets_of(), and targets_text() turns the answer into words. Nothing is kept between calls.
 */
#include "game/plants/plant_info.hpp"

#include <memory>

#include "game/plants/mushroom_income.hpp"
#include "game/plants/plant_roster.hpp"

namespace game {

bool PlantInfo::has_reach(const PlantAttackBase& attack) {
    return dynamic_cast<const MushroomIncome*>(&attack) == nullptr;
}

PlantInfo::Targets PlantInfo::targets_of(const PlantAttackBase& attack) {
    if (!has_reach(attack))
        return Targets::none;
    // Kinds decide for themselves whom they take: ask the component about a flier.
    EnemyBase flier;
    // The base rule refuses a flier only when ground_only is set, so one flying probe separates
    // the two remaining answers.
    flier.is_flying = true;
    return attack._accepts_enemy(flier) ? Targets::ground_and_air : Targets::ground;
}

std::string_view PlantInfo::targets_text(Targets targets) {
    switch (targets) {
        case Targets::ground:
            return "地面";
        case Targets::ground_and_air:
            return "地面和空中";
        case Targets::none:
            break;
    }
    return "无";
}

std::string PlantInfo::text_for(std::string_view plant_id) {
    const PlantDef* plant = PlantRoster::find(plant_id);
    if (!plant)
        return {};
    // Which enemies a plant takes does not change with its level.
    const std::unique_ptr<PlantAttackBase> attack = PlantRoster::build_attack(plant_id, 1);
    const Targets targets = attack ? targets_of(*attack) : Targets::none;
    std::string text;
    text.append(plant->name).append("　").append(plant->details.role);
    // Damage and interval are the record's fixed strings, so they do not follow the plant's level.
    text.append("\n伤害 ").append(plant->details.attack);
    text.append("　间隔 ").append(plant->details.interval);
    text.append("\n目标：").append(targets_text(targets));
    return text;
}

}  // namespace game
