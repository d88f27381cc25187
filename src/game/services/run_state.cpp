/*
 * Changes the run wallet and the plant levels, and maps the selected level to its battle layout.
 */
#include "game/services/run_state.hpp"

#include <algorithm>

#include "game/battle/levels.hpp"

namespace game {

bool RunState::grant_plant(const std::string& id, int cost) {
    if (coins < cost)
        return false;
    coins -= cost;
    owned_plants[id] = 1;
    return true;
}

bool RunState::upgrade_plant(const std::string& id, int cost, std::string_view currency,
                             bool deduct) {
    const int level = plant_level(id);
    if (level >= MAX_PLANT_LEVEL)
        return false;
    if (deduct) {
        // A reference, so the subtraction below changes the chosen balance itself.
        int& wallet = currency == "diamonds" ? diamonds : coins;
        if (wallet < cost)
            return false;
        wallet -= cost;
    }
    owned_plants[id] = level + 1;
    return true;
}

int RunState::plant_level(const std::string& id) const {
    const auto it = owned_plants.find(id);
    // A plant without an entry counts as level 1, so upgrading it stores level 2.
    return std::max(1, it == owned_plants.end() ? 0 : it->second);
}

std::string RunState::battle_scene_path() const {
    // An unknown level falls back to the table's first row, which therefore has to exist.
    const LevelDef* level = Levels::find(selected_level);
    return std::string(level ? level->layout : Levels::TABLE.front().layout);
}

}  // namespace game
