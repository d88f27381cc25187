#include "game/plants/plant_types.hpp"

#include <functional>
#include <nlohmann/json.hpp>
#include <utility>

#include "engine/data/property_value.hpp"
#include "engine/data/type_registry.hpp"
#include "game/plants/area_attack.hpp"
#include "game/plants/blaster_attack.hpp"
#include "game/plants/corn_attack.hpp"
#include "game/plants/mushroom_income.hpp"
#include "game/plants/onion_attack.hpp"
#include "game/plants/pepper_attack.hpp"
#include "game/plants/plant_attack_base.hpp"
#include "game/plants/pumpkin_attack.hpp"

namespace game {

namespace {

// A layout property that writes a public setting field directly.
template <class Owner, class Base, class Field>
std::function<bool(Owner&, const nlohmann::json&)> field(Field Base::*member) {
    return [member](Owner& owner, const nlohmann::json& value) {
        Field parsed{};
        if (!engine::PropertyValue::read(value, parsed))
            return false;
        owner.*member = std::move(parsed);
        return true;
    };
}

// Level rows as [[damage, interval], [damage, interval], [damage, interval]].
template <class Owner>
bool read_level_stats(Owner& owner, const nlohmann::json& value) {
    if (!value.is_array() || value.size() != 3)
        return false;
    PlantAttackBase::LevelTable table;
    for (size_t i = 0; i < 3; ++i) {
        const nlohmann::json& row = value[i];
        if (!row.is_array() || row.size() != 2 ||
            !engine::PropertyValue::read(row[0], table[i].damage) ||
            !engine::PropertyValue::read(row[1], table[i].attack_interval))
            return false;
    }
    owner.level_stats = table;
    return true;
}

void register_base(engine::TypeRegistry& types) {
    using Base = PlantAttackBase;
    types.add<Base>("PlantAttackBase")
        .property("range_left_px", field<Base>(&Base::range_left_px))
        .property("range_right_px", field<Base>(&Base::range_right_px))
        .property("range_top_px", field<Base>(&Base::range_top_px))
        .property("range_bottom_px", field<Base>(&Base::range_bottom_px))
        .property("ground_only", field<Base>(&Base::ground_only))
        .property("level", field<Base>(&Base::level));
}

void register_blaster(engine::TypeRegistry& types) {
    using Blaster = BlasterAttack;
    types.add<Blaster>("BlasterAttack", "PlantAttackBase")
        .property("damage", field<Blaster>(&Blaster::damage))
        .property("attack_interval", field<Blaster>(&Blaster::attack_interval))
        .property("bullet_speed", field<Blaster>(&Blaster::bullet_speed))
        .property("bullet_color", field<Blaster>(&Blaster::bullet_color))
        .property("bullet_radius", field<Blaster>(&Blaster::bullet_radius))
        .property("homing", field<Blaster>(&Blaster::homing))
        .property("piercing", field<Blaster>(&Blaster::piercing))
        .property("needle", field<Blaster>(&Blaster::needle))
        .property("execute_ratio", field<Blaster>(&Blaster::execute_ratio))
        .property("execute_hp", field<Blaster>(&Blaster::execute_hp))
        .property("mist", field<Blaster>(&Blaster::mist))
        .property("boomerang", field<Blaster>(&Blaster::boomerang))
        .property("boomerang_range", field<Blaster>(&Blaster::boomerang_range))
        .property("extra_projectiles", field<Blaster>(&Blaster::extra_projectiles))
        .property("spread_angle", field<Blaster>(&Blaster::spread_angle))
        .property("level_stats", read_level_stats<Blaster>);
}

void register_area(engine::TypeRegistry& types) {
    using Area = AreaAttack;
    types.add<Area>("AreaAttack", "PlantAttackBase")
        .property("damage", field<Area>(&Area::damage))
        .property("attack_interval", field<Area>(&Area::attack_interval))
        .property("effect_color", field<Area>(&Area::effect_color))
        .property("effect_radius", field<Area>(&Area::effect_radius))
        .property("slow_multiplier", field<Area>(&Area::slow_multiplier))
        .property("slow_duration", field<Area>(&Area::slow_duration))
        .property("single_target", field<Area>(&Area::single_target))
        .property("sniper_icon", field<Area>(&Area::sniper_icon))
        .property("double_shot_chance", field<Area>(&Area::double_shot_chance))
        .property("ground_lifetime", field<Area>(&Area::ground_lifetime))
        .property("ground_tick_interval", field<Area>(&Area::ground_tick_interval))
        .property("burn_dps", field<Area>(&Area::burn_dps))
        .property("burn_duration", field<Area>(&Area::burn_duration))
        .property("level_stats", read_level_stats<Area>);
}

void register_effect_kinds(engine::TypeRegistry& types) {
    types.add<PepperAttack>("PepperAttack", "PlantAttackBase")
        .property("damage_per_tick", field<PepperAttack>(&PepperAttack::damage_per_tick))
        .property("attack_interval", field<PepperAttack>(&PepperAttack::attack_interval));
    types.add<OnionAttack>("OnionAttack", "PlantAttackBase")
        .property("damage_per_shot", field<OnionAttack>(&OnionAttack::damage_per_shot))
        .property("attack_interval", field<OnionAttack>(&OnionAttack::attack_interval));
    types.add<CornAttack>("CornAttack", "PlantAttackBase")
        .property("damage_per_shot", field<CornAttack>(&CornAttack::damage_per_shot))
        .property("attack_interval", field<CornAttack>(&CornAttack::attack_interval))
        .property("slow_multiplier", field<CornAttack>(&CornAttack::slow_multiplier))
        .property("slow_duration", field<CornAttack>(&CornAttack::slow_duration));
    types.add<PumpkinAttack>("PumpkinAttack", "PlantAttackBase")
        .property("damage", field<PumpkinAttack>(&PumpkinAttack::damage))
        .property("attack_interval", field<PumpkinAttack>(&PumpkinAttack::attack_interval))
        .property("control_duration", field<PumpkinAttack>(&PumpkinAttack::control_duration));
    types.add<MushroomIncome>("MushroomIncome", "PlantAttackBase")
        .property("level_stats", [](MushroomIncome& mushroom, const nlohmann::json& value) {
            return MushroomIncome::read_level_stats(value, mushroom.level_stats);
        });
}

}  // namespace

void PlantTypes::register_types(engine::TypeRegistry& types) {
    register_base(types);
    register_blaster(types);
    register_area(types);
    register_effect_kinds(types);
}

}  // namespace game
