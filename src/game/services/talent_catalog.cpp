/*
 * Keeps the talents in one constant table and finds them by a linear scan over the ids. The span
 * and the pointers handed out refer to static storage, so they stay valid for the whole run.
 */
#include "game/services/talent_catalog.hpp"

#include <algorithm>
#include <array>

namespace game {
namespace {

// The size is fixed in the type: a seventh entry does not compile until the 6 is raised, and a
// size too large leaves records with empty ids.
constexpr std::array<TalentDef, 6> TABLE{{
    {"sunshine_bounty", "阳光丰收", "assets/talents/阳光丰收.png"},
    {"swift_foe", "迅捷之敌", "assets/talents/迅捷之敌.png"},
    {"vital_vegetable", "生机蔬菜", "assets/talents/生机蔬菜.png"},
    {"vital_burst", "生机勃发", "assets/talents/生机勃发.png"},
    {"power_strike", "强力打击", "assets/talents/强力打击.png"},
    {"tough_shield", "坚韧护盾", "assets/talents/坚韧护盾.png"},
}};

}  // namespace

std::span<const TalentDef> TalentCatalog::talents() {
    return TABLE;
}

const TalentDef* TalentCatalog::find(std::string_view talent_id) {
    const auto it = std::ranges::find(TABLE, talent_id, &TalentDef::id);
    return it == TABLE.end() ? nullptr : &*it;
}

}  // namespace game
