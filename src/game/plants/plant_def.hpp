#pragma once

#include <memory>
#include <string_view>

namespace game {

class PlantAttackBase;

// What a plant id plants: its picture on the map and in the picker, and the attack component
// it carries, built with that component's settings for a plant level 1 to 3. The records
// themselves are PlantRoster's table.
struct PlantDef {
    std::string_view id = {};
    std::string_view picture = {};
    std::unique_ptr<PlantAttackBase> (*build_attack)(int plant_level) = nullptr;
};

}  // namespace game
