#pragma once

#include <memory>
#include <string_view>

namespace game {

class PlantAttackBase;

// What a plant id plants: its picture on the map and in the picker, the attack component it
// carries, built with that component's settings for a plant level 1 to 3, and how the
// loadout's detail panel and the picker's cards describe it to the player. The records
// themselves are PlantRoster's table.
struct PlantDef {
    // The texts of the detail panel, as the player reads them.
    struct Details {
        std::string_view attack = {};
        std::string_view interval = {};
        std::string_view range = {};
        std::string_view description = {};
        // What the plant is for, in a few words (the picker's card info).
        std::string_view role = {};
    };

    std::string_view id = {};
    // The plant's name as the player reads it.
    std::string_view name = {};
    std::string_view picture = {};
    std::unique_ptr<PlantAttackBase> (*build_attack)(int plant_level) = nullptr;
    Details details = {};
};

}  // namespace game
