#pragma once

#include <span>
#include <string_view>

#include "game/heroes/hero_def.hpp"

namespace game {

// The three heroes, one HeroDef record each, in the order the game lists them. Fixed data.
class HeroRoster {
public:
    static constexpr std::string_view BROCCOLI = "broccoli";
    static constexpr std::string_view CABBAGE = "cabbage";
    static constexpr std::string_view CARROT = "carrot";
    // The hero of a battle whose choice names no hero.
    static constexpr std::string_view DEFAULT_HERO = BROCCOLI;

    static std::span<const HeroDef> heroes();
    // The record of a hero id; null for an id outside the table.
    static const HeroDef* find(std::string_view hero_id);
    static bool is_known(std::string_view hero_id) { return find(hero_id) != nullptr; }
};

}  // namespace game
