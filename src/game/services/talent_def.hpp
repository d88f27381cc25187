#pragma once

#include <string_view>

namespace game {

// A talent the player may take into a battle: its id, its name, and the card picture named
// after it.
struct TalentDef {
    std::string_view id = {};
    std::string_view name = {};
    std::string_view picture = {};
};

}  // namespace game
