#pragma once

#include <string_view>

namespace game {

// Everything a level number decides in a battle, one record per playable level: the battle
// map layout, the background, where each spawner takes its route from, which kinds beyond
// caterpillars, flies and cockroaches come and how many, the bosses and the picker's look.
// The records themselves are the table in Levels.
struct LevelDef {
    // Where a caterpillar or cockroach spawner takes its route from.
    enum class Route {
        embedded,                 // route emptied: the spawner's own embedded route
        file,                     // the level's route file
        holder_or_file,           // the holder's own curve and position, else the file
        file_at_holder,           // the file, the spawner moved to the holder when there is one
        holder_in_spawner_space,  // the holder's curve converted, else the file
        scaled_holder,            // the holder's curve scaled by the holder, else unchanged
    };

    // Ants walk the cockroach route, or keep theirs.
    enum class AntRoute {
        embedded,
        unchanged,
        roach_at_roach_spawner,
        roach_at_roach_holder,
        roach_in_place,
    };

    // How many enemies of a kind a wave brings on the level.
    enum class Count {
        none,
        ant_formula,        // the wave manager's ant formula
        cockroach_formula,  // as many as cockroaches
    };

    int number = 1;
    // The battle map layout the level is played on.
    std::string_view layout = {};
    // A picture file name at the root of the assets.
    std::string_view background = {};
    Route caterpillar_route = Route::embedded;
    Route cockroach_route = Route::embedded;
    AntRoute ant_route = AntRoute::embedded;
    // The snail spawner walks RouteSnailEdit's curve from the holder's place.
    bool snails_from_holder = false;
    Count ants = Count::none;
    Count beetles = Count::none;
    Count snails = Count::none;
    // The caterpillar spawner's boss is the dinosaur boss.
    bool dinosaur_boss = false;
    // What the last wave's banner calls the boss that comes with it.
    std::string_view boss_name = "毛虫大王";
    // The wave whose beetle batch brings a beetle boss along; 0 for none.
    int beetle_boss_wave = 0;
    // The picker shows bare plant icons in white rings.
    bool icon_ring_picker = false;
    // Every PlantHazards::SLEEP_INTERVAL an awake plant falls asleep until it is tapped.
    bool sleeping_plants = false;
    // Every PlantHazards::BEETLE_ATTACK_INTERVAL a beetle throws a shell at a plant.
    bool beetle_strikes = false;
    // The escort cart, if the map has one, patrols RouteCartEdit's curve from the holder's
    // place.
    bool cart_from_holder = false;
    // Played at night: the cells and the enemies take the night's light.
    bool night = false;
};

}  // namespace game
