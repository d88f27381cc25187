#pragma once

#include <span>
#include <string_view>

#include "game/enemies/enemy_kind_def.hpp"

namespace game {

// The enemy kinds, one EnemyKindDef record each. Kinds without behaviour of their own are
// plain EnemyBase elements made from their record; the snail and the dinosaur boss add
// theirs on top of it. Adding such a kind is adding its record (and its data file and art).
class EnemyKinds {
public:
    // The green caterpillar's speed, the yardstick of the snail's.
    static constexpr double CATERPILLAR_SPEED = 120.0;

    static std::span<const EnemyKindDef> all();
    // The record of a kind name; null for a name outside the table.
    static const EnemyKindDef* find(std::string_view kind);
    // The record made from a data file ("scenes/ant"); null for a file outside the table.
    static const EnemyKindDef* of_scene(std::string_view scene);
    // The record of a kind the game's code names itself; a missing one is a build mistake
    // caught by the tests.
    static const EnemyKindDef& get(std::string_view kind);
};

}  // namespace game
