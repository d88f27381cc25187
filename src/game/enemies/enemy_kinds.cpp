/*
 * Holds the table of enemy kinds and the lookups into it, by kind name or by data file. The table
 * is built at compile time and lives as long as the program, so the pointers, references and span
 * handed out stay valid and an enemy can keep a pointer to its record. All lookups read the same
 * constant table, and no call has to come first.
 */
#include "game/enemies/enemy_kinds.hpp"

#include <array>

namespace game {

namespace {

// A field left out keeps its default from EnemyKindDef: the ant names no castle damage and so
// costs 1, and its drop settings stay those of its data file. Designated fields must follow the
// order in which the struct declares them. The snail's speed works out as 0.8 x 120 = 96.
constexpr auto KINDS = std::to_array<EnemyKindDef>({
    {.kind = "Ant",
     .scene = "scenes/ant",
     .icon = "assets/enemies/icons/ant.png",
     .move_speed = 150.0,
     .max_health = 17.0,
     .walk_anim = "蚂蚁行动",
     .death_anim = "蚂蚁死亡"},
    {.kind = "Beetle",
     .scene = "scenes/beetle",
     .icon = "assets/enemies/icons/beetle.png",
     .move_speed = 150.0,
     .max_health = 25.0,
     .walk_anim = "小甲虫",
     .death_anim = "小甲虫死亡动画",
     .castle_damage = 5,
     .castle_damage_with_cabbage = 5},
    // Slow and tough; it plays the beetle's animations.
    {.kind = "BeetleBoss",
     .scene = "scenes/beetle_boss",
     .icon = "assets/enemies/icons/beetle_boss.png",
     .move_speed = 70.0,
     .max_health = 80.0,
     .walk_anim = "小甲虫",
     .death_anim = "小甲虫死亡动画",
     .boss = true,
     .castle_damage = 10,
     .castle_damage_with_cabbage = 8},
    {.kind = "Boss",
     .scene = "scenes/boss",
     .icon = "assets/enemies/icons/boss.png",
     .move_speed = 70.0,
     .max_health = 80.0,
     .walk_anim = "boss_walk",
     .death_anim = "boss_death",
     .boss = true,
     .castle_damage = 10,
     .castle_damage_with_cabbage = 8},
    // The fastest walker.
    {.kind = "Cockroach",
     .scene = "scenes/cockroach",
     .icon = "assets/enemies/icons/cockroach.png",
     .move_speed = 175.0,
     .max_health = 10.0,
     .walk_anim = "蟑螂行动",
     .death_anim = "蟑螂死亡",
     .castle_damage = 2,
     .castle_damage_with_cabbage = 1},
    // Always flying, so ground-only attacks miss it.
    {.kind = "Fly",
     .scene = "scenes/fly",
     .icon = "assets/enemies/icons/fly.png",
     .move_speed = 150.0,
     .max_health = 8.0,
     .walk_anim = "苍蝇行动",
     .death_anim = "苍蝇死亡动画",
     .flying = true},
    // The bulk of every wave.
    {.kind = "GreenCaterpillar",
     .scene = "scenes/green_caterpillar",
     .icon = "assets/enemies/icons/green_caterpillar.png",
     .move_speed = EnemyKinds::CATERPILLAR_SPEED,
     .max_health = 10.0,
     .walk_anim = "青虫行动动画",
     .death_anim = "青虫死亡动画"},
    // Every snail kill drops three coins, one in ten a diamond as well.
    {.kind = "Snail",
     .scene = "scenes/snail",
     .icon = "assets/enemies/icons/snail.png",
     .move_speed = 0.8 * EnemyKinds::CATERPILLAR_SPEED,
     .max_health = 20.0,
     .walk_anim = "海螺",
     .death_anim = "海螺死亡动画",
     .hit_radius = 34.0,
     .drops_set = true,
     .coin_drop_chance = 1.0,
     .coin_drop_amount = 3,
     .diamond_drop_chance = 0.1},
    // Not a boss for the battle's boss rules.
    {.kind = "DinosaurBoss",
     .scene = "scenes/dinosaur",
     .icon = "assets/enemies/icons/dinosaur.png",
     .move_speed = 105.0,
     .max_health = 75.0,
     .walk_anim = "dino_walk",
     .death_anim = "dino_death",
     .hit_radius = 45.0,
     .castle_damage = 10,
     .castle_damage_with_cabbage = 10},
});

// Compares each record with those after it, so every pair is checked once. A repeated name would
// hide the later record, because find() stops at the first match.
constexpr bool kinds_unique() {
    for (size_t i = 0; i < KINDS.size(); ++i) {
        for (size_t j = i + 1; j < KINDS.size(); ++j) {
            if (KINDS[i].kind == KINDS[j].kind)
                return false;
        }
    }
    return true;
}
static_assert(kinds_unique(), "each enemy kind has one record");

// What an unknown name costs: one hit point, like the plain kinds.
constexpr EnemyKindDef UNKNOWN_KIND{.kind = "EnemyBase"};

}  // namespace

std::span<const EnemyKindDef> EnemyKinds::all() {
    return KINDS;
}

const EnemyKindDef* EnemyKinds::find(std::string_view kind) {
    for (const EnemyKindDef& def : KINDS) {
        if (def.kind == kind)
            return &def;
    }
    return nullptr;
}

// Only kind names are checked for repeats at compile time; if two records shared a data file, the
// earlier one would be returned here.
const EnemyKindDef* EnemyKinds::of_scene(std::string_view scene) {
    for (const EnemyKindDef& def : KINDS) {
        if (def.scene == scene)
            return &def;
    }
    return nullptr;
}

// Unlike find(), this never gives null: an unknown name gets the fallback record, with an empty
// scene and a castle damage of 1.
const EnemyKindDef& EnemyKinds::get(std::string_view kind) {
    const EnemyKindDef* def = find(kind);
    return def ? *def : UNKNOWN_KIND;
}

}  // namespace game
