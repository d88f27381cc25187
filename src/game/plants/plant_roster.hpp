#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "game/plants/plant_def.hpp"

namespace game {

class PlantAttackBase;
class RunState;

// The plants, one PlantDef record each in the order the game lists them: each id's picture
// and the attack component a planted plant carries, with that component's settings for the
// plant's level. Adding a plant is adding its record (and its picture). Fixed data, no state.
class PlantRoster {
public:
    static constexpr const char* SNIPER_ICON = "assets/ui/sniper_icon.png";

    // Every plant, in the game's order.
    static std::span<const PlantDef> plants();
    // The record of a plant id; null for an id outside the table.
    static const PlantDef* find(std::string_view plant_id);
    // The picture of a plant id; empty for an id outside the table.
    static std::string_view texture_for(std::string_view plant_id);
    static bool is_known(std::string_view plant_id) { return find(plant_id) != nullptr; }

    // The run state's level for the plant limited to 1..3; 1 without a run state.
    static int plant_level(const RunState* run_state, const std::string& plant_id);

    // A new component for the plant with the settings of `plant_level`, not yet on the map;
    // null for an id outside the table. The caller still sets its `level` before adding it.
    static std::unique_ptr<PlantAttackBase> build_attack(std::string_view plant_id,
                                                         int plant_level);
};

}  // namespace game
