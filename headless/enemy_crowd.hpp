#pragma once

#include <cstddef>

namespace engine {
class LayoutLoader;
}
namespace game {
class BattleMap;
}

// A standing crowd of enemies on a battle map: the kinds in turn, each on its spawner's
// route, spread over the first half of the routes; with the waves held still, the crowd
// stays exactly this one while it is measured or saved.
class EnemyCrowd {
public:
    // How many kinds `add_every_kind` cycles through: each enemy kind of the game once.
    static constexpr size_t EVERY_KIND_COUNT = 9;

    // No enemies and a clock that never ends; call before the map's start-up.
    static void hold_waves(game::BattleMap& map);
    // `count` of the common walkers at `speed`; a `health` above 0 replaces the kinds' own
    // (after their set-up, like the speed). Returns how many were added.
    static size_t add(engine::LayoutLoader& layouts, game::BattleMap& map, int count, double speed,
                      double health = 0.0);
    // `count` enemies of every kind in turn, bosses too, at their own speed and 90 % of their
    // health, every third slowed and every fourth vulnerable: what a save has to carry.
    // Returns how many were added.
    static size_t add_every_kind(engine::LayoutLoader& layouts, game::BattleMap& map, int count);
};
