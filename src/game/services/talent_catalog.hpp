#pragma once

#include <span>
#include <string_view>

#include "game/services/talent_def.hpp"

namespace game {

// The six talents, in the order the game lists them. What each one does to a battle is the
// battle's business; this is only who they are. Fixed data.
class TalentCatalog {
public:
    static std::span<const TalentDef> talents();
    // The record of a talent id; null for an id outside the catalogue.
    static const TalentDef* find(std::string_view talent_id);
    static bool is_known(std::string_view talent_id) { return find(talent_id) != nullptr; }
};

}  // namespace game
