/*
 * Fills a battle map with a crowd of enemies for measuring. Each one is built from its scene,
 * given its spawner's route, handed to that spawner, moved part of the way along and registered
 * with the map. Silencing the waves is a separate call, so a fixed crowd needs both.
 */
#include "enemy_crowd.hpp"

#include <algorithm>
#include <array>
#include <memory>

#include "engine/loading/layout_loader.hpp"
#include "game/battle/battle_map.hpp"
#include "game/battle/wave_manager.hpp"
#include "game/enemies/enemy_base.hpp"
#include "game/enemies/enemy_spawner.hpp"

namespace {

// The kinds of the crowd, each with the spawner whose route it walks.
struct CrowdKind {
    const char* scene;
    const char* spawner;
};
constexpr std::array<CrowdKind, 5> CROWD_KINDS{{{"scenes/green_caterpillar", "CaterpillarDemo"},
                                                {"scenes/cockroach", "CockroachDemo"},
                                                {"scenes/fly", "CaterpillarDemo"},
                                                {"scenes/beetle", "BeetleDemo"},
                                                {"scenes/ant", "AntDemo"}}};

}  // namespace

void EnemyCrowd::hold_waves(game::BattleMap& map) {
    if (auto* waves = map.find_as<game::WaveManager>("WaveManager")) {
        waves->set_base_enemy_count(0);
        waves->set_enemy_count_step(0);
        waves->set_wave_time(1e9);
    }
}

size_t EnemyCrowd::add(engine::LayoutLoader& layouts, game::BattleMap& map, int count, double speed,
                       double health) {
    size_t added = 0;
    for (int i = 0; i < count; ++i) {
        const CrowdKind& kind = CROWD_KINDS[static_cast<size_t>(i) % CROWD_KINDS.size()];
        auto* spawner = map.find_as<game::EnemySpawner>(kind.spawner);
        auto built = layouts.instantiate(kind.scene);
        auto* enemy = dynamic_cast<game::EnemyBase*>(built.element.get());
        // A missing spawner or a scene that is no enemy skips this turn, so the result can be
        // lower than `count`.
        if (!spawner || !enemy)
            continue;
        enemy->waypoints = spawner->build_waypoints();
        // Ownership moves from `built` to the spawner; `enemy` stays as a plain pointer for the
        // lines below.
        built.element.release();
        spawner->add_child(std::unique_ptr<game::EnemyBase>(enemy));
        enemy->move_speed = speed;
        if (health > 0.0)
            enemy->max_health = health;
        // Steps of 7 scatter neighbours: with 20 waypoints half is 10, and enemies 0 to 3 start at
        // points 0, 7, 4 and 1. The max keeps the modulus above zero for a one-point route.
        const size_t half = enemy->waypoints.size() / 2;
        const size_t at = static_cast<size_t>(i * 7) % std::max<size_t>(half, 1);
        enemy->restore_state(enemy->waypoints[at], static_cast<int>(at) + 1, enemy->max_health);
        map.register_enemy(enemy);
        ++added;
    }
    return added;
}
