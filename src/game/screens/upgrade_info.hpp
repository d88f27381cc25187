#pragma once

#include <array>
#include <string_view>

namespace game {

// What the upgrade page shows of a plant: its name, the attack and the seconds between
// attacks it is listed with at levels 1 to 3, what level 3 adds, and its card picture. These
// are display figures; the battle's own per-level stats are the plant roster's.
struct UpgradeInfo {
    std::string_view id = {};
    std::string_view name = {};
    std::array<double, 3> attack = {};
    std::array<double, 3> interval = {};
    std::string_view level_three_effect = {};
    std::string_view card_picture = {};
};

}  // namespace game
