#pragma once

#include <cstddef>

namespace engine {
class LayoutLoader;
}
namespace game {
class BattleMap;
}

// A standing crowd of enemies on a battle map for the benchmarks: the kinds in turn, each on
// its spawner's route, spread over the first half of the routes; with the waves held still,
// the crowd stays exactly this one while it is measured.
class EnemyCrowd {
public:
    // No enemies and a clock that never ends; call before the map's start-up.
    static void hold_waves(game::BattleMap& map);
    // `count` enemies walking at `speed`; a `health` above 0 replaces the kinds' own (after
    // their set-up, like the speed). Returns how many were added.
    static size_t add(engine::LayoutLoader& layouts, game::BattleMap& map, int count, double speed,
                      double health = 0.0);
};
