#pragma once

#include <array>
#include <string_view>

#include "game/battle/level_def.hpp"

namespace game {

// The playable levels, one record each, numbered 1 up without gaps. Levels 8 to 10 play on
// the first level's layout with its embedded routes.
class Levels {
public:
    using Route = LevelDef::Route;
    using AntRoute = LevelDef::AntRoute;
    using Count = LevelDef::Count;

    static constexpr auto TABLE = std::to_array<LevelDef>({
        {.number = 1, .layout = "scenes/battle_map", .background = "战斗地图.png"},
        {.number = 2,
         .layout = "scenes/battle_map_2",
         .background = "战斗地图2.png",
         .caterpillar_route = Route::file,
         .cockroach_route = Route::file,
         .ant_route = AntRoute::unchanged},
        {.number = 3,
         .layout = "scenes/battle_map_3",
         .background = "战斗地图3.png",
         .caterpillar_route = Route::holder_or_file,
         .cockroach_route = Route::holder_or_file,
         .ant_route = AntRoute::roach_at_roach_spawner,
         .ants = Count::ant_formula,
         .icon_ring_picker = true},
        {.number = 4,
         .layout = "scenes/battle_map_4",
         .background = "battle_map_4.jpg",
         .caterpillar_route = Route::file_at_holder,
         .cockroach_route = Route::holder_in_spawner_space,
         .ant_route = AntRoute::roach_at_roach_holder,
         .beetles = Count::cockroach_formula,
         .beetle_strikes = true},
        {.number = 5,
         .layout = "scenes/battle_map_5",
         .background = "battle_map_5.jpg",
         .caterpillar_route = Route::file,
         .cockroach_route = Route::file,
         .ant_route = AntRoute::roach_in_place,
         .snails_from_holder = true,
         .snails = Count::cockroach_formula},
        {.number = 6,
         .layout = "scenes/battle_map_6",
         .background = "battle_map_6.jpg",
         .caterpillar_route = Route::scaled_holder,
         .cockroach_route = Route::scaled_holder,
         .ant_route = AntRoute::roach_at_roach_spawner,
         .ants = Count::ant_formula,
         .sleeping_plants = true},
        {.number = 7,
         .layout = "scenes/battle_map_7",
         .background = "map_7_night.png",
         .caterpillar_route = Route::holder_or_file,
         .cockroach_route = Route::holder_or_file,
         .ant_route = AntRoute::roach_at_roach_spawner,
         .beetles = Count::cockroach_formula,
         .dinosaur_boss = true,
         .boss_name = "食叶恐龙",
         .beetle_boss_wave = 11,
         .sleeping_plants = true,
         .cart_from_holder = true,
         .night = true},
        {.number = 8, .layout = "scenes/battle_map", .background = "战斗地图.png"},
        {.number = 9, .layout = "scenes/battle_map", .background = "战斗地图.png"},
        {.number = 10, .layout = "scenes/battle_map", .background = "战斗地图.png"},
    });

    // Levels that can be played, and levels that exist as numbers (the victory flow counts
    // on both).
    static constexpr int LEVELS_BUILT = static_cast<int>(TABLE.size());
    static constexpr int MAX_LEVEL = 18;

    static constexpr bool is_playable(int level) { return level >= 1 && level <= LEVELS_BUILT; }
    // The record of a playable level; null for any other number.
    static const LevelDef* find(int level);
    // The record of `level`; a number that is not playable gets the first level's record,
    // with a warning under `writer`'s name ("[BattleMap]").
    static const LevelDef& of(int level, std::string_view writer = "[BattleMap]");
    // The enemies of a kind counted by `rule` in wave `wave`.
    static int count(Count rule, int wave);
};

}  // namespace game
