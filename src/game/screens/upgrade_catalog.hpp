#pragma once

#include <span>
#include <string_view>

#include "game/screens/upgrade_info.hpp"

namespace game {

// The upgrade page's plants and what a level costs. Fixed data.
class UpgradeCatalog {
public:
    static constexpr std::string_view COINS = "coins";
    static constexpr std::string_view DIAMONDS = "diamonds";

    // The price of the step up from a level.
    struct Cost {
        std::string_view currency;
        int amount;
    };

    // Every plant the page can show, one record each.
    static std::span<const UpgradeInfo> plants();
    // The record of a plant id; null for an id without display data.
    static const UpgradeInfo* find(std::string_view plant_id);
    // The step from `level`: 5 coins from level 1, 2 diamonds from level 2; a level outside
    // 1..2 is taken as the nearest of them.
    static Cost cost_from(int level);
};

}  // namespace game
