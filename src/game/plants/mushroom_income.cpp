/*
 * Turns elapsed time into coin and diamond announcements. entered() copies the current level's row
 * into the working values and starts the clock; step() runs it down and calls produce(), which
 * emits the signals and keeps the miss streak that raises the next diamond chance. The table must
 * be filled before the component enters, since step() does not read it.
 */
#include "game/plants/mushroom_income.hpp"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/random_source.hpp"

namespace game {

namespace {

// Sums of fixed steps drift a hair off whole intervals (360 x 1/60 < 6); this much is
// forgiven so a production comes on the step it is due.
constexpr double STEP_ROUNDING = 1e-9;

bool read_row(const nlohmann::json& value, MushroomIncome::IncomeRow& out) {
    if (!value.is_array() || value.size() < 3 || value.size() > 4)
        return false;
    for (const auto& entry : value)
        if (!entry.is_number())
            return false;
    MushroomIncome::IncomeRow row;
    row.amount = static_cast<int>(value[0].get<double>());
    row.interval = value[1].get<double>();
    row.diamond_chance = value[2].get<double>();
    row.diamond_growth = value.size() == 4 ? value[3].get<double>() : 0.0;
    out = row;
    return true;
}

}  // namespace

MushroomIncome::MushroomIncome() {
    set_name("MushroomIncome");
}

bool MushroomIncome::read_level_stats(const nlohmann::json& value, IncomeTable& out) {
    if (!value.is_array() || value.size() != out.size())
        return false;
    // Filled aside and copied at the end, so a bad third row cannot leave the first two changed.
    IncomeTable table{};
    for (size_t i = 0; i < table.size(); ++i)
        if (!read_row(value[i], table[i]))
            return false;
    out = table;
    return true;
}

void MushroomIncome::entered() {
    PlantAttackBase::entered();
    const IncomeRow& row = level_row(level_stats);
    amount_ = row.amount;
    interval_ = row.interval;
    diamond_chance_ = row.diamond_chance;
    diamond_growth_ = row.diamond_growth;
    production_timer_ = interval_ * 0.5;
}

double MushroomIncome::effective_diamond_chance() const {
    if (diamond_growth_ <= 0.0)
        return diamond_chance_;
    // With chance 0.01, growth 0.02 and 3 misses this gives 0.07.
    return std::min(diamond_chance_ + diamond_growth_ * miss_streak_, 1.0);
}

void MushroomIncome::step(double dt) {
    if (!has_cell())
        return;
    // The floor keeps the clock moving at zero or negative speed: a 12 s interval takes 240 s at
    // most.
    production_timer_ -= dt * std::max(attack_speed_multiplier, MIN_SPEED_MULTIPLIER);
    if (production_timer_ > STEP_ROUNDING)
        return;
    // The overshoot is dropped.
    production_timer_ = interval_;
    produce();
}

void MushroomIncome::produce() {
    coin_produced.emit(drop_point(), amount_);
    // The chance is read before the streak changes. Without a random source the roll fails and
    // counts as a miss.
    if (roll(effective_diamond_chance())) {
        miss_streak_ = 0;
        diamond_produced.emit(drop_point(), 1);
    } else {
        ++miss_streak_;
    }
}

engine::Vec2 MushroomIncome::drop_point() {
    // Each call draws afresh, so the coins and the diamond of one production can land apart.
    engine::RandomSource* rng = random();
    if (!rng)
        return cell_center();
    const auto dx = static_cast<float>(rng->real(-DROP_OFFSET_X, DROP_OFFSET_X));
    const auto dy = static_cast<float>(rng->real(0.0, DROP_OFFSET_Y_MAX));
    return cell_center() + engine::Vec2{dx, dy};
}

}  // namespace game
