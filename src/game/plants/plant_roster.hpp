#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>

namespace game {

class PlantAttackBase;
class RunState;

// The ten plants: each id's picture and the attack component a planted plant carries, with
// that component's settings for the plant's level. Fixed data, no state.
class PlantRoster {
public:
    static constexpr std::array<std::string_view, 10> ALL_PLANT_IDS{
        "pepper", "pumpkin",   "onion",    "corn",     "cucumber",
        "tomato", "blueberry", "mushroom", "eggplant", "cactus"};

    struct PlantTexture {
        std::string_view plant_id;
        std::string_view picture;
    };
    // An id is a known plant id exactly when it has a picture here.
    static constexpr std::array<PlantTexture, 10> PLANT_TEXTURES{{
        {"pepper", "assets/plants/body/pepper.png"},
        {"pumpkin", "assets/plants/body/pumpkin.png"},
        {"onion", "assets/plants/body/onion.png"},
        {"corn", "assets/plants/body/corn.png"},
        {"cucumber", "assets/plants/body/cucumber.png"},
        {"tomato", "assets/plants/body/tomato.png"},
        {"blueberry", "assets/plants/body/blueberry.png"},
        {"mushroom", "assets/plants/body/mushroom.png"},
        {"eggplant", "assets/plants/body/eggplant.png"},
        {"cactus", "assets/plants/body/cactus.png"},
    }};
    static constexpr const char* SNIPER_ICON = "assets/ui/sniper_icon.png";

    // The picture of a plant id; empty for an id outside the table.
    static std::string_view texture_for(std::string_view plant_id);
    static bool is_known(std::string_view plant_id) { return !texture_for(plant_id).empty(); }

    // The run state's level for the plant limited to 1..3; 1 without a run state.
    static int plant_level(const RunState* run_state, const std::string& plant_id);

    // A new component for the plant with the settings of `plant_level`, not yet on the map;
    // null for an id outside the table. The caller still sets its `level` before adding it.
    static std::unique_ptr<PlantAttackBase> build_attack(std::string_view plant_id,
                                                         int plant_level);
};

}  // namespace game
