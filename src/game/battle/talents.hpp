#pragma once

#include <sigc++/trackable.h>

#include <string>
#include <string_view>

namespace game {

class BattleDrops;
class BattleWaves;
class Castle;
class Placement;
class PlantBuffs;
class RunState;
class Wallet;

// The talent chosen before the battle and the values it acts through: the talent terms of the
// plant buffs (attack speed and a bonus on every hit), the coin drop multiplier, a castle
// shield at every wave start and the item block. A talent is applied once, to a fresh battle
// only.
class Talents : public sigc::trackable {
public:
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
        PlantBuffs& buffs;
    };

    explicit Talents(Concerns concerns);

    // Random events change it as well.
    int shield_per_wave = 0;
    // Item purchases are refused.
    bool block_items = false;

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
