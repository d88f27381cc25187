#pragma once

#include <string_view>

namespace game {

// What makes an enemy kind: its layout kind name, the data file it is made from, the values
// it sets over its data file at set-up, and what it costs the castle on arrival. The records
// themselves are EnemyKinds' table.
struct EnemyKindDef {
    // The layout kind and the kind's name in logs and reports ("GreenCaterpillar").
    std::string_view kind = {};
    // The data file, as the snapshot records it ("scenes/ant").
    std::string_view scene = {};
    // A small picture of its head, for the heads-up display ("assets/enemies/icons/ant.png").
    std::string_view icon = {};
    double move_speed = 120.0;
    double max_health = 100.0;
    std::string_view walk_anim = {};
    std::string_view death_anim = {};
    // Set over the data file only when true.
    bool flying = false;
    // Above 0: replaces the data file's hit radius.
    double hit_radius = 0.0;
    // Set over the data file only when drops_set.
    bool drops_set = false;
    double coin_drop_chance = 0.0;
    int coin_drop_amount = 1;
    double diamond_drop_chance = 0.0;
    // A boss for the battle's rules (items that spare bosses, the cabbage hero's discount).
    bool boss = false;
    // Hit points the castle loses when one arrives, without and with the cabbage hero.
    int castle_damage = 1;
    int castle_damage_with_cabbage = 1;
};

}  // namespace game
