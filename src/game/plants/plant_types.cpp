/*
 * Describes the plant components to the type registry, each by a type name, the name of its base
 * and its settings. The reach, ground_only and level are registered once on PlantAttackBase, and
 * every other kind names that type as its base and adds only its own settings. A within() gives
 * the range of the field just before it, so the two must stay together when lines are moved. Level
 * tables do not fit a single field and go through reader functions, which take the JSON value and
 * answer whether it could be used.
 */
#include "game/plants/plant_types.hpp"

#include <functional>
#include <nlohmann/json.hpp>
#include <utility>

#include "engine/data/property_value.hpp"
#include "engine/loading/type_registry.hpp"
#include "game/plants/area_attack.hpp"
#include "game/plants/blaster_attack.hpp"
#include "game/plants/corn_attack.hpp"
#include "game/plants/mushroom_income.hpp"
#include "game/plants/onion_attack.hpp"
#include "game/plants/pepper_attack.hpp"
#include "game/plants/plant_attack_base.hpp"
#include "game/plants/pumpkin_attack.hpp"
#include "game/setting_limits.hpp"

namespace game {

namespace {

using Limits = SettingLimits;

// Level rows as [[damage, interval], [damage, interval], [damage, interval]].
template <class Owner>
bool read_level_stats(Owner& owner, const nlohmann::json& value) {
    // One row for each level, neither more nor fewer: [[1, 2], [1, 1.75]] is refused. Checking the
    // type and size first also keeps the indexing below within the array.
    if (!value.is_array() || value.size() != 3)
        return false;
    // The rows are read into a local table so that a bad third row leaves the owner's earlier
    // table untouched instead of half replaced.
    PlantAttackBase::LevelTable table;
    for (size_t i = 0; i < 3; ++i) {
        const nlohmann::json& row = value[i];
        // The tests run left to right, so row[0] and row[1] are touched only once the row is known
        // to be an array of two. A row [1.5, 1.75] gives damage 1.5 and an interval of 1.75
        // seconds.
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
    // The values other code writes during play (attack_speed_multiplier, bonus_damage,
    // weather_range_multiplier, is_sleeping) are left out here, as they are state and not
    // settings.
    types.add<Base>("PlantAttackBase")
        .field("range_left_px", &Base::range_left_px)
        .within(0.0, Limits::MAX_DISTANCE)
        .field("range_right_px", &Base::range_right_px)
        .within(0.0, Limits::MAX_DISTANCE)
        .field("range_top_px", &Base::range_top_px)
        .within(0.0, Limits::MAX_DISTANCE)
        .field("range_bottom_px", &Base::range_bottom_px)
        .within(0.0, Limits::MAX_DISTANCE)
        .field("ground_only", &Base::ground_only)
        .field("level", &Base::level)
        .within(1.0, Limits::MAX_PLANT_LEVEL);
}

void register_blaster(engine::TypeRegistry& types) {
    using Blaster = BlasterAttack;
    // The quoted names are the keys of the settings and are independent of the members: renaming a
    // member only changes the pointer, while renaming a string changes the key. execute_ratio is
    // bounded as a fraction from 0 to 1, execute_hp as an amount.
    types.add<Blaster>("BlasterAttack", "PlantAttackBase")
        .field("damage", &Blaster::damage)
        .within(0.0, Limits::MAX_AMOUNT)
        .field("attack_interval", &Blaster::attack_interval)
        .within(Limits::MIN_INTERVAL, Limits::MAX_SECONDS)
        .field("bullet_speed", &Blaster::bullet_speed)
        .within(1.0, Limits::MAX_SPEED)
        .field("bullet_color", &Blaster::bullet_color)
        .field("bullet_radius", &Blaster::bullet_radius)
        .within(0.0, Limits::MAX_DISTANCE)
        .field("homing", &Blaster::homing)
        .field("piercing", &Blaster::piercing)
        .within(0.0, Limits::MAX_PIERCING)
        .field("needle", &Blaster::needle)
        .field("execute_ratio", &Blaster::execute_ratio)
        .within(0.0, 1.0)
        .field("execute_hp", &Blaster::execute_hp)
        .within(0.0, Limits::MAX_AMOUNT)
        .field("mist", &Blaster::mist)
        .field("boomerang", &Blaster::boomerang)
        .field("boomerang_range", &Blaster::boomerang_range)
        .within(0.0, Limits::MAX_DISTANCE)
        .field("extra_projectiles", &Blaster::extra_projectiles)
        .within(0.0, Limits::MAX_EXTRA_PROJECTILES)
        .field("spread_angle", &Blaster::spread_angle)
        .within(0.0, Limits::MAX_SPREAD)
        .property("level_stats", read_level_stats<Blaster>);
}

void register_area(engine::TypeRegistry& types) {
    using Area = AreaAttack;
    // double_shot_chance is bounded to 0 to 1 because it is a probability. Both intervals,
    // attack_interval and ground_tick_interval, start at MIN_INTERVAL, whereas the durations may
    // be 0.
    types.add<Area>("AreaAttack", "PlantAttackBase")
        .field("damage", &Area::damage)
        .within(0.0, Limits::MAX_AMOUNT)
        .field("attack_interval", &Area::attack_interval)
        .within(Limits::MIN_INTERVAL, Limits::MAX_SECONDS)
        .field("effect_color", &Area::effect_color)
        .field("effect_radius", &Area::effect_radius)
        .within(0.0, Limits::MAX_DISTANCE)
        .field("slow_multiplier", &Area::slow_multiplier)
        .within(0.0, Limits::MAX_SLOW_MULTIPLIER)
        .field("slow_duration", &Area::slow_duration)
        .within(0.0, Limits::MAX_SECONDS)
        .field("single_target", &Area::single_target)
        .field("sniper_icon", &Area::sniper_icon)
        .field("double_shot_chance", &Area::double_shot_chance)
        .within(0.0, 1.0)
        .field("ground_lifetime", &Area::ground_lifetime)
        .within(0.0, Limits::MAX_SECONDS)
        .field("ground_tick_interval", &Area::ground_tick_interval)
        .within(Limits::MIN_INTERVAL, Limits::MAX_SECONDS)
        .field("burn_dps", &Area::burn_dps)
        .within(0.0, Limits::MAX_AMOUNT)
        .field("burn_duration", &Area::burn_duration)
        .within(0.0, Limits::MAX_SECONDS)
        .property("level_stats", read_level_stats<Area>);
}

// The damage setting has a different key from kind to kind: damage_per_tick for the pepper,
// damage_per_shot for the onion and the corn, plain damage for the pumpkin.
void register_effect_kinds(engine::TypeRegistry& types) {
    types.add<PepperAttack>("PepperAttack", "PlantAttackBase")
        .field("damage_per_tick", &PepperAttack::damage_per_tick)
        .within(0.0, Limits::MAX_AMOUNT)
        .field("attack_interval", &PepperAttack::attack_interval)
        .within(Limits::MIN_INTERVAL, Limits::MAX_SECONDS);
    types.add<OnionAttack>("OnionAttack", "PlantAttackBase")
        .field("damage_per_shot", &OnionAttack::damage_per_shot)
        .within(0.0, Limits::MAX_AMOUNT)
        .field("attack_interval", &OnionAttack::attack_interval)
        .within(Limits::MIN_INTERVAL, Limits::MAX_SECONDS);
    types.add<CornAttack>("CornAttack", "PlantAttackBase")
        .field("damage_per_shot", &CornAttack::damage_per_shot)
        .within(0.0, Limits::MAX_AMOUNT)
        .field("attack_interval", &CornAttack::attack_interval)
        .within(Limits::MIN_INTERVAL, Limits::MAX_SECONDS)
        .field("slow_multiplier", &CornAttack::slow_multiplier)
        .within(0.0, Limits::MAX_SLOW_MULTIPLIER)
        .field("slow_duration", &CornAttack::slow_duration)
        .within(0.0, Limits::MAX_SECONDS);
    // An interval of 0 would make _cooldown_allows() answer true on every step with a target,
    // hence the lower bound. Values set here for damage and attack_interval last only until
    // entered() copies the level row over them; control_duration stays as set.
    types.add<PumpkinAttack>("PumpkinAttack", "PlantAttackBase")
        .field("damage", &PumpkinAttack::damage)
        .within(0.0, Limits::MAX_AMOUNT)
        .field("attack_interval", &PumpkinAttack::attack_interval)
        .within(Limits::MIN_INTERVAL, Limits::MAX_SECONDS)
        .field("control_duration", &PumpkinAttack::control_duration)
        .within(0.0, Limits::MAX_SECONDS);
    // The mushroom's rows are not damage and interval pairs, so its own reader parses them. The
    // lambda only adapts the call: the registry passes the component first, the reader takes the
    // value first and the destination second.
    types.add<MushroomIncome>("MushroomIncome", "PlantAttackBase")
        .property("level_stats", [](MushroomIncome& mushroom, const nlohmann::json& value) {
            return MushroomIncome::read_level_stats(value, mushroom.level_stats);
        });
}

}  // namespace

// The base is registered first, ahead of the kinds that refer to it by name.
void PlantTypes::register_types(engine::TypeRegistry& types) {
    register_base(types);
    register_blaster(types);
    register_area(types);
    register_effect_kinds(types);
}

}  // namespace game
