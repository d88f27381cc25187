#include "game/heroes/hero_roster.hpp"

#include <algorithm>
#include <array>

namespace game {
namespace {

constexpr std::array<HeroDef, 3> TABLE{{
    {.id = HeroRoster::BROCCOLI,
     .picture = "assets/heroes/broccoli.png",
     .attack_mode = AttackMode::MELEE,
     .range_px = 350.0,
     .damage = 2.0,
     .castle_max_hp = 12},
    {.id = HeroRoster::CABBAGE,
     .picture = "assets/heroes/cabbage.png",
     .attack_mode = AttackMode::PROJECTILE,
     .range_px = 450.0,
     .damage = 1.0,
     .projectile_color = {0.45f, 0.8f, 0.5f}},
    {.id = HeroRoster::CARROT,
     .picture = "assets/heroes/carrot.png",
     .attack_mode = AttackMode::PROJECTILE,
     .range_px = 450.0,
     .damage = 2.0,
     .projectile_is_arrow = true},
}};

}  // namespace

std::span<const HeroDef> HeroRoster::heroes() {
    return TABLE;
}

const HeroDef* HeroRoster::find(std::string_view hero_id) {
    const auto it = std::ranges::find(TABLE, hero_id, &HeroDef::id);
    return it == TABLE.end() ? nullptr : &*it;
}

}  // namespace game
