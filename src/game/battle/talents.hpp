#pragma once

#include <sigc++/trackable.h>

#include <string>
#include <string_view>

namespace engine {
class Element;
}

namespace game {

class BattleDrops;
class BattleWaves;
class Castle;
class Placement;
class RunState;
class Wallet;

// The talent chosen before the battle and the values it acts through: a multiplier of every
// plant's attack speed and a bonus on every plant hit (passed to the plants by the buff
// refresh every half second), the coin drop multiplier, a castle shield at every wave start
// and the item block. A talent is applied once, to a fresh battle only.
class Talents : public sigc::trackable {
public:
    static constexpr double BUFF_REFRESH_INTERVAL = 0.5;
    static constexpr int VITAL_VEGETABLE_SEEDS = 3;
    static constexpr int VITAL_BURST_LEVEL = 2;
    static constexpr int SUNSHINE_COINS = 10;
    static constexpr int TOUGH_SHIELD_HP_COST = 3;

    struct Concerns {
        Wallet& wallet;
        Castle& castle;
        BattleDrops& drops;
        Placement& placement;
        BattleWaves& waves;
    };

    explicit Talents(Concerns concerns);

    // Random events change these as well.
    double attack_speed_mult = 1.0;
    double bonus_damage = 0.0;
    int shield_per_wave = 0;
    // Item purchases are refused.
    bool block_items = false;

    // Start-up step 16: the buff refresh, every BUFF_REFRESH_INTERVAL of battle time for the
    // whole battle, on a timer under `map`.
    void start_buff_refresh(engine::Element& map);
    // Every plant attack component takes the talent values now.
    void refresh_plant_buffs();

    // Start-up step 19: a fresh battle applies the run state's selected talent; the selected
    // talent is cleared in every case, so it serves one battle only.
    void apply_selected(RunState& run_state, bool fresh_battle);
    // The talent applied in this battle; empty when none was.
    const std::string& applied() const { return applied_; }

private:
    void apply(std::string_view talent_id, RunState& run_state);
    void add_wave_shield(int wave, int total);

    Concerns concerns_;
    std::string applied_;
};

}  // namespace game
