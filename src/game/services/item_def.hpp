#pragma once

#include <string_view>

namespace game {

// An item of the battle's shop: its id, the name and description the shop and the item notice
// show, and its price in battle coins.
struct ItemDef {
    std::string_view id = {};
    std::string_view name = {};
    std::string_view description = {};
    int price = 0;
};

}  // namespace game
