/*
 * Keeps the hero records in one constant table and looks them up by id. The span and the pointers
 * handed out refer to the table itself, so they stay valid for the whole run and callers must not
 * free them.
 */
#include "game/heroes/hero_roster.hpp"

#include <algorithm>
#include <array>

namespace game {
namespace {

// A member left out of a record takes its default, as castle_max_hp does for the cabbage and the
// carrot. Members must be named in the order HeroDef declares them.
constexpr std::array<HeroDef, 3> TABLE{{
    {.id = HeroRoster::BROCCOLI,
     .picture = "assets/heroes/broccoli.png",
     .attack_mode = AttackMode::MELEE,
     .range_px = 350.0,
     .damage = 2.0,
     .castle_max_hp = 12,
     .name = "西兰花",
     .attack_name = "近战挥砍",
     .skill_text = "城堡护盾 +4，持续 10 秒",
     .trait_text = "城堡血量上限更高"},
    {.id = HeroRoster::CABBAGE,
     .picture = "assets/heroes/cabbage.png",
     .attack_mode = AttackMode::PROJECTILE,
     .range_px = 450.0,
     .damage = 1.0,
     .projectile_color = {0.45f, 0.8f, 0.5f},
     .name = "卷心菜",
     .attack_name = "远程法球",
     .skill_text = "城堡回复 2 点血量",
     .trait_text = "蟑螂进城只扣 1 点，首领只扣 8 点"},
    {.id = HeroRoster::CARROT,
     .picture = "assets/heroes/carrot.png",
     .attack_mode = AttackMode::PROJECTILE,
     .range_px = 450.0,
     .damage = 2.0,
     .projectile_is_arrow = true,
     .name = "胡萝卜",
     .attack_name = "远程弓箭",
     .skill_text = "英雄伤害 +2，持续 4 秒"},
}};

}  // namespace

std::span<const HeroDef> HeroRoster::heroes() {
    return TABLE;
}

const HeroDef* HeroRoster::find(std::string_view hero_id) {
    // The id must match exactly, so "Carrot" finds nothing.
    const auto it = std::ranges::find(TABLE, hero_id, &HeroDef::id);
    return it == TABLE.end() ? nullptr : &*it;
}

}  // namespace game
