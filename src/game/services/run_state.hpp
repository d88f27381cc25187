#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// The player's choices carried from screen to screen and into the battle, the owned plants
// with their levels, and the run wallet. Lives for the whole program; never saved whole.
class RunState {
public:
    static constexpr int MAX_PLANT_LEVEL = 3;

    int selected_level = 1;
    int selected_difficulty = 1;
    std::string selected_character;
    std::vector<std::string> selected_loadout;
    std::string selected_talent;
    std::vector<std::string> pending_talent_pool;
    std::string talent_back_scene_path;
    int coins = 100;
    int diamonds = 10;
    std::map<std::string, int> owned_plants;
    int pending_shop_tab = -1;

    // Buys a plant at level 1 with run coins; false and nothing changes when short.
    bool grant_plant(const std::string& id, int cost);
    // Raises a plant one level, up to 3. With `deduct` the run wallet pays in `currency`
    // ("diamonds", anything else means coins); without, no balance is looked at.
    bool upgrade_plant(const std::string& id, int cost, std::string_view currency = "coins",
                       bool deduct = true);
    // The level a plant has now: its entry, at least 1.
    int plant_level(const std::string& id) const;
    // The battle map layout for selected_level; the first level's for a level not built.
    std::string battle_scene_path() const;
};

}  // namespace game
