/*
 * Carries optional starting amounts through the hand-over store under two names. One side writes
 * them before the battle; the other removes them, checks them and brings the wallet to them.
 */
#include "game/battle/starting_funds.hpp"

#include <spdlog/spdlog.h>

#include "engine/data/value.hpp"
#include "game/battle/wallet.hpp"
#include "game/services/hand_over_store.hpp"

namespace game {
namespace {

// The amount left under `name`, removed from the store; nothing when absent or unusable.
std::optional<int> take_amount(HandOverStore& store, std::string_view name) {
    if (!store.has(name))
        return std::nullopt;
    const engine::Value value = store.get(name);
    // Removed before the check, so an unusable value is gone too and cannot reach a later battle.
    store.remove(name);
    if (!value.is_int() || value.as_int() < 0 || value.as_int() > StartingFunds::MAX_AMOUNT) {
        spdlog::warn(
            "[BattleMap] {} is not a whole number from 0 to {}; the wallet keeps its "
            "start.",
            name, StartingFunds::MAX_AMOUNT);
        return std::nullopt;
    }
    return static_cast<int>(value.as_int());
}

}  // namespace

void StartingFunds::leave(HandOverStore& store, std::optional<int> coins,
                          std::optional<int> diamonds) {
    if (coins)
        store.put(COINS, engine::Value(*coins));
    if (diamonds)
        store.put(DIAMONDS, engine::Value(*diamonds));
}

void StartingFunds::take(HandOverStore& store, Wallet& wallet) {
    // The wallet only takes differences here: with 10 coins in it and 50 in the store it adds 40,
    // which also redraws the readout and emits the change.
    if (const std::optional<int> coins = take_amount(store, COINS))
        wallet.add_coins(*coins - wallet.coins());
    if (const std::optional<int> diamonds = take_amount(store, DIAMONDS))
        wallet.add_diamonds(*diamonds - wallet.diamonds());
}

}  // namespace game
