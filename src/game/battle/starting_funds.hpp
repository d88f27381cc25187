#pragma once

#include <optional>
#include <string_view>

namespace game {

class HandOverStore;
class Wallet;

// A battle wallet's start other than the usual one, asked for by whoever starts the battle
// (the command line). It waits in the hand-over store and the next battle's set-up takes it,
// so a retry or the next level starts with the usual wallet again.
class StartingFunds {
public:
    static constexpr std::string_view COINS = "starting_coins";
    static constexpr std::string_view DIAMONDS = "starting_diamonds";
    // Far above what a battle earns; keeps every sum of the wallet inside an int.
    static constexpr int MAX_AMOUNT = 1'000'000;

    // Leaves each amount that is set for the next battle.
    static void leave(HandOverStore& store, std::optional<int> coins, std::optional<int> diamonds);
    // Removes both names; each whole number from 0 to MAX_AMOUNT becomes the wallet's amount,
    // anything else is logged and the wallet keeps its amount.
    static void take(HandOverStore& store, Wallet& wallet);
};

}  // namespace game
