/*
 * Turns a talent id into its effects on the battle. Some act at once on the wallet, castle, plants
 * or run state; others leave values behind that act later, such as the buff terms, the item block
 * and the shield per wave. The wave start is connected in the constructor for every battle, and
 * the handler does nothing while the shield value is 0.
 */
#include "game/battle/talents.hpp"

#include <sigc++/functors/mem_fun.h>
#include <spdlog/spdlog.h>

#include <algorithm>

#include "game/battle/battle_drops.hpp"
#include "game/battle/battle_waves.hpp"
#include "game/battle/castle.hpp"
#include "game/battle/placement.hpp"
#include "game/battle/plant_buffs.hpp"
#include "game/battle/wallet.hpp"
#include "game/plants/plant_roster.hpp"
#include "game/services/run_state.hpp"

namespace game {

Talents::Talents(Concerns concerns) : concerns_(concerns) {
    concerns_.waves.wave_started.connect(sigc::mem_fun(*this, &Talents::add_wave_shield));
}

void Talents::apply_selected(RunState& run_state, bool fresh_battle) {
    // apply() reads the id through a view of this very string, so the clearing has to come after
    // it.
    if (fresh_battle && !run_state.selected_talent.empty())
        apply(run_state.selected_talent, run_state);
    run_state.selected_talent.clear();
}

void Talents::apply(std::string_view talent_id, RunState& run_state) {
    Wallet& wallet = concerns_.wallet;
    Castle& castle = concerns_.castle;
    if (talent_id == "sunshine_bounty") {
        wallet.add_coins(SUNSHINE_COINS);
        concerns_.drops.coin_drop_multiplier = 0.9;
        spdlog::info("[Talent] 阳光丰收: +10 金币,金币掉率 ×0.9");
    } else if (talent_id == "swift_foe") {
        concerns_.buffs.set_talent({.attack_speed = 1.25, .bonus_damage = -0.25});
        spdlog::info("[Talent] 迅捷之敌: 攻速 ×1.25, 攻击力 -0.25");
    } else if (talent_id == "vital_vegetable") {
        // Adding the negated balance empties the wallet and still redraws and emits, whatever the
        // starting amount was.
        wallet.add_coins(-wallet.coins());
        concerns_.placement.auto_seed_random_plants(VITAL_VEGETABLE_SEEDS);
        spdlog::info("[Talent] 生机蔬菜: 初始金币=0, 自动种 3 棵");
    } else if (talent_id == "vital_burst") {
        // Each plant of the roster gets the level, whether it was owned or not; a level already
        // stored is replaced.
        for (const PlantDef& plant : PlantRoster::plants())
            run_state.owned_plants[std::string(plant.id)] = VITAL_BURST_LEVEL;
        block_items = true;
        spdlog::info("[Talent] 生机勃发: 所有植物等级=2, 商店道具禁用");
    } else if (talent_id == "power_strike") {
        concerns_.buffs.set_talent({.attack_speed = 0.75, .bonus_damage = 0.25});
        spdlog::info("[Talent] 强力打击: 攻击力 +0.25, 攻速 ×0.75");
    } else if (talent_id == "tough_shield") {
        // Taken from the hit points before the lower maximum cuts them.
        const int lowered = castle.hit_points() - TOUGH_SHIELD_HP_COST;
        // With 10 of 10 hit points, lowered is 7 and so is the new maximum; subtracting after the
        // cut would leave 4.
        castle.set_maximum(castle.maximum() - TOUGH_SHIELD_HP_COST);
        // A castle with 3 hit points or fewer keeps 1, so the talent cannot bring it to 0.
        castle.set_hit_points(std::max(lowered, 1));
        shield_per_wave = 1;
        spdlog::info("[Talent] 坚韧护盾: 初始血量-3, 每波 +1 护盾");
    } else {
        spdlog::warn("[BattleMap] unknown talent '{}'", talent_id);
        // Leaves before the id is recorded, so applied() stays empty for an unknown talent.
        return;
    }
    applied_ = std::string(talent_id);
}

// Wave 1 starts before the talent exists, so the first of these shields comes with wave 2.
void Talents::add_wave_shield(int /*wave*/, int /*total*/) {
    if (shield_per_wave <= 0)
        return;
    concerns_.castle.add_shield(shield_per_wave);
    concerns_.castle.update_hud();
}

}  // namespace game
