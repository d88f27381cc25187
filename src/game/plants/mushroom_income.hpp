#pragma once

#include <sigc++/signal.h>

#include <array>
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "engine/math/vec2.hpp"
#include "game/plants/plant_attack_base.hpp"

namespace game {

// The mushroom's component: no reach, no target, no sound. It produces coins on a clock
// and sometimes a diamond, with a diamond chance that grows after every production without
// one. Sleep and stun do not pause it; the attack speed buff shortens its clock.
//
// Its income is only announced: the battle answers coin_produced and diamond_produced with
// drops at the point given.
class MushroomIncome : public PlantAttackBase {
public:
    // One level's production: coins per production, seconds between productions, the
    // diamond chance and its growth per production without a diamond.
    struct IncomeRow {
        int amount = 1;
        double interval = 12.0;
        double diamond_chance = 0.01;
        double diamond_growth = 0.0;
    };
    using IncomeTable = std::array<IncomeRow, 3>;

    static constexpr float DROP_OFFSET_X = 30.0f;
    static constexpr float DROP_OFFSET_Y_MAX = 16.0f;
    // Slower clocks than this count as this.
    static constexpr double MIN_SPEED_MULTIPLIER = 0.05;

    // --- settings ---
    IncomeTable level_stats{};

    MushroomIncome();

    // A layout's rows: three lists of (amount, interval, chance[, growth]). False, and the
    // table untouched, for any other shape.
    static bool read_level_stats(const nlohmann::json& value, IncomeTable& out);

    int amount() const { return amount_; }
    double interval() const { return interval_; }
    double diamond_chance() const { return diamond_chance_; }
    double diamond_growth() const { return diamond_growth_; }
    double production_timer() const { return production_timer_; }
    int miss_streak() const { return miss_streak_; }
    // The chance of a diamond at the next production.
    double effective_diamond_chance() const;

    // (drop point on the map, count)
    sigc::signal<void(engine::Vec2, int)> coin_produced;
    sigc::signal<void(engine::Vec2, int)> diamond_produced;

    // Applies the level row and sets the first production half an interval away.
    void entered() override;
    // The production clock alone: no sleep, stun or target choice.
    void step(double dt) override;
    std::string _get_attack_sfx_stream() const override { return {}; }

private:
    void produce();
    engine::Vec2 drop_point();

    int amount_ = 1;
    double interval_ = 12.0;
    double diamond_chance_ = 0.01;
    double diamond_growth_ = 0.0;
    double production_timer_ = 0.0;
    int miss_streak_ = 0;
};

}  // namespace game
