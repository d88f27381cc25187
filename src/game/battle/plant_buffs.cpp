/*
 * Combines the talent terms, the weather terms and the two timed leaves into one set of values and
 * writes it over every listed attack component. Setters and leaf starts refresh at once. Nothing
 * fires when a leaf ends, so the repeating timer's refresh is what takes its effect off the
 * plants. A component attached between two refreshes gets its values through the placement's
 * signal.
 */
#include "game/battle/plant_buffs.hpp"

#include <sigc++/functors/mem_fun.h>

#include <algorithm>

#include "engine/anim/timer.hpp"
#include "engine/core/clock.hpp"
#include "engine/core/stage.hpp"
#include "game/battle/placement.hpp"
#include "game/plants/plant_attack_base.hpp"

namespace game {

PlantBuffs::PlantBuffs(Placement& placement) : placement_(placement) {
    placement_.attack_attached.connect(sigc::mem_fun(*this, &PlantBuffs::on_attack_attached));
}

void PlantBuffs::start(engine::Element& map) {
    // The clock is looked up only here, so the map must already be on its stage; without a clock
    // now() stays at 0.
    if (const engine::Stage* stage = map.stage())
        clock_ = &stage->clock();
    auto* timer = map.emplace_child<engine::Timer>(REFRESH_INTERVAL, true);
    timer->set_name("BuffRefresh");
    timer->timeout.connect(sigc::mem_fun(*this, &PlantBuffs::refresh));
    timer->start();
}

void PlantBuffs::set_talent(TalentTerms terms) {
    talent_ = terms;
    refresh();
}

void PlantBuffs::set_weather(WeatherTerms terms) {
    weather_ = terms;
    refresh();
}

void PlantBuffs::start_speed_leaf() {
    // Durations do not add up: a leaf started at 100 s ends at 110, and a second start at 104
    // moves the end to 114, not 120.
    speed_leaf_end_ = std::max(speed_leaf_end_, now() + SPEED_LEAF_DURATION);
    refresh();
}

void PlantBuffs::start_power_leaf() {
    power_leaf_end_ = std::max(power_leaf_end_, now() + POWER_LEAF_DURATION);
    refresh();
}

bool PlantBuffs::speed_leaf_running() const {
    return now() < speed_leaf_end_;
}

bool PlantBuffs::power_leaf_running() const {
    return now() < power_leaf_end_;
}

PlantBuffs::Buffs PlantBuffs::current() const {
    const double speed_leaf = speed_leaf_running() ? SPEED_LEAF_MULTIPLIER : 1.0;
    const double power_leaf = power_leaf_running() ? POWER_LEAF_DAMAGE_BONUS : 0.0;
    // Speed factors multiply and damage bonuses add: a running speed leaf with a talent factor of
    // 1.5 gives 1.2 * 1.5 = 1.8.
    return {.attack_speed = speed_leaf * talent_.attack_speed,
            .bonus_damage = power_leaf + talent_.bonus_damage + weather_.bonus_damage,
            .range = weather_.range};
}

namespace {

void hand_over(const PlantBuffs::Buffs& buffs, PlantAttackBase& attack) {
    attack.attack_speed_multiplier = buffs.attack_speed;
    attack.bonus_damage = buffs.bonus_damage;
    attack.weather_range_multiplier = buffs.range;
}

}  // namespace

void PlantBuffs::refresh() {
    // Kept for the getters, as these can differ from the running state between a leaf's end and
    // the next refresh.
    speed_leaf_given_ = speed_leaf_running();
    power_leaf_given_ = power_leaf_running();
    const Buffs buffs = current();
    placement_.for_each_attack([&buffs](PlantAttackBase& attack) { hand_over(buffs, attack); });
}

double PlantBuffs::now() const {
    return clock_ ? clock_->seconds() : 0.0;
}

// A new plant fights with the current buffs from its first shot on.
void PlantBuffs::on_attack_attached(PlantAttackBase& attack) {
    hand_over(current(), attack);
}

}  // namespace game
