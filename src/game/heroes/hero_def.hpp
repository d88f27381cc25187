#pragma once

#include <string_view>

#include "engine/math/rgba.hpp"

namespace game {

// How a hero strikes: at the target itself, or with a shot that follows it.
enum class AttackMode { MELEE, PROJECTILE };

// What a hero id brings to a battle: its picture, how it fights and the castle it defends,
// and the words the hero select shows for it. The records themselves are HeroRoster's table.
struct HeroDef {
    std::string_view id = {};
    std::string_view picture = {};
    AttackMode attack_mode = AttackMode::MELEE;
    double range_px = 450.0;
    double damage = 2.0;
    double attack_interval = 2.0;
    engine::Rgba projectile_color = engine::Rgba::white();
    bool projectile_is_arrow = false;
    int castle_max_hp = 10;
    // Shown to the player when choosing a hero.
    std::string_view name = {};
    std::string_view attack_name = {};
    std::string_view skill_text = {};
    // A passive rule of the castle's; empty for a hero without one.
    std::string_view trait_text = {};
};

}  // namespace game
