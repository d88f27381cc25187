/*
 * Turns a kill into coins and diamonds: roll() tests the enemy's chances, and the spawn methods
 * place pictures, credit the wallet and then emit. The pictures are optional: without a coin layer
 * the wallet is still credited.
 */
#include "game/battle/battle_drops.hpp"

#include <algorithm>

#include "engine/core/element.hpp"
#include "engine/core/random_source.hpp"
#include "game/battle/drop_row.hpp"
#include "game/battle/wallet.hpp"
#include "game/enemies/enemy_base.hpp"

namespace game {

BattleDrops::BattleDrops(Wallet& wallet) : wallet_(wallet) {}

void BattleDrops::attach(engine::Element* coin_layer, engine::RandomSource* random) {
    coin_layer_ = coin_layer;
    random_ = random;
}

void BattleDrops::roll(const EnemyBase& enemy) {
    const engine::Vec2 at = enemy.global_position();
    // The multiplier can push the product past 1: 0.6 times 2 gives 1.2, clamped to 1. The diamond
    // chance below is not scaled.
    const double coin_chance = std::clamp(enemy.coin_drop_chance * coin_drop_multiplier, 0.0, 1.0);
    if (coin_chance > 0.0 && draw_below(coin_chance)) {
        // A negative amount counts as 0, which emits no signal.
        spawn_coins(at, std::max(enemy.coin_drop_amount, 0));
    }
    if (enemy.diamond_drop_chance > 0.0 && draw_below(enemy.diamond_drop_chance)) {
        spawn_diamonds(at, DIAMONDS_PER_DROP);
    }
}

void BattleDrops::spawn_coins(engine::Vec2 at_global, int count) {
    if (coin_layer_)
        DropRow::place_coins(*coin_layer_, at_global, count, COIN_STRIDE);
    wallet_.add_coins(count);
    if (count > 0)
        coins_dropped.emit(count);
}

void BattleDrops::spawn_diamonds(engine::Vec2 at_global, int count) {
    if (coin_layer_)
        DropRow::place_diamonds(*coin_layer_, at_global, count, COIN_STRIDE);
    wallet_.add_diamonds(count);
    if (count > 0)
        diamonds_dropped.emit(count);
}

bool BattleDrops::draw_below(double chance) {
    // Without a random source every draw fails, so roll() drops nothing.
    return random_ && random_->real() < chance;
}

}  // namespace game
