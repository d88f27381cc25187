/*
 * Fills a battle map with enemies that are placed part way along their routes instead of being
 * spawned by waves. Both add functions step through a table of kinds, have each enemy built under
 * its spawner with that spawner's waypoints, move it to its place and only then register it with
 * the map. The index alone picks kind and place, so the same map and count give the same
 * arrangement.
 */
#include "headless/enemy_crowd.hpp"

#include <algorithm>
#include <array>
#include <memory>
#include <span>

#include "engine/loading/layout_loader.hpp"
#include "game/battle/battle_map.hpp"
#include "game/battle/wave_manager.hpp"
#include "game/enemies/enemy_base.hpp"
#include "game/enemies/enemy_spawner.hpp"

namespace {

// A kind of the crowd with the spawner whose route it walks.
struct CrowdKind {
    const char* scene;
    const char* spawner;
};
constexpr std::array<CrowdKind, 5> WALKERS{{{"scenes/green_caterpillar", "CaterpillarDemo"},
                                            {"scenes/cockroach", "CockroachDemo"},
                                            {"scenes/fly", "CaterpillarDemo"},
                                            {"scenes/beetle", "BeetleDemo"},
                                            {"scenes/ant", "AntDemo"}}};
// The snail borrows the cockroach's route: level 7 has no snail spawner.
constexpr std::array<CrowdKind, EnemyCrowd::EVERY_KIND_COUNT> EVERY_KIND{
    {{"scenes/green_caterpillar", "CaterpillarDemo"},
     {"scenes/fly", "CaterpillarDemo"},
     {"scenes/boss", "CaterpillarDemo"},
     {"scenes/dinosaur", "CaterpillarDemo"},
     {"scenes/cockroach", "CockroachDemo"},
     {"scenes/snail", "CockroachDemo"},
     {"scenes/ant", "AntDemo"},
     {"scenes/beetle", "BeetleDemo"},
     {"scenes/beetle_boss", "BeetleDemo"}}};

// An enemy of `kind` under its spawner, on the spawner's route; null when the map lacks the
// spawner or the kind's layout.
game::EnemyBase* put_under_spawner(engine::LayoutLoader& layouts, game::BattleMap& map,
                                   const CrowdKind& kind) {
    auto* spawner = map.find_as<game::EnemySpawner>(kind.spawner);
    auto built = layouts.instantiate(kind.scene);
    auto* enemy = dynamic_cast<game::EnemyBase*>(built.element.get());
    // On this early return `built` still owns whatever was instantiated and frees it.
    if (!spawner || !enemy)
        return nullptr;
    enemy->waypoints = spawner->build_waypoints();
    // Ownership passes from the loader's result to the spawner through the raw `enemy` pointer;
    // the caller gets a pointer it does not own.
    built.element.release();
    spawner->add_child(std::unique_ptr<game::EnemyBase>(enemy));
    return enemy;
}

// The crowd's `index`-th enemy at a waypoint of the first half of its route, with `health`.
void stand_on_route(game::EnemyBase& enemy, size_t index, double health) {
    // With 9 waypoints half is 4, and indices 0 to 3 stand at 0, 3, 2 and 1. The lower bound of 1
    // keeps the modulo valid for a one-point route.
    const size_t half = std::max<size_t>(enemy.waypoints.size() / 2, 1);
    const size_t at = (index * 7) % half;
    enemy.restore_state(enemy.waypoints[at], static_cast<int>(at) + 1, health);
}

}  // namespace

void EnemyCrowd::hold_waves(game::BattleMap& map) {
    if (auto* waves = map.find_as<game::WaveManager>("WaveManager")) {
        // The step is zeroed along with the base count, so that later waves do not grow from
        // nothing.
        waves->set_base_enemy_count(0);
        waves->set_enemy_count_step(0);
        waves->set_wave_time(1e9);
    }
}

size_t EnemyCrowd::add(engine::LayoutLoader& layouts, game::BattleMap& map, int count, double speed,
                       double health) {
    size_t added = 0;
    // A negative count becomes 0 before the cast, which would otherwise make it enormous. A kind
    // that cannot be built uses up its turn, so the result may be below `count`.
    for (size_t i = 0; i < static_cast<size_t>(std::max(count, 0)); ++i) {
        game::EnemyBase* enemy = put_under_spawner(layouts, map, WALKERS[i % WALKERS.size()]);
        if (!enemy)
            continue;
        enemy->move_speed = speed;
        if (health > 0.0)
            enemy->max_health = health;
        // Reads max_health, so it has to follow the override above.
        stand_on_route(*enemy, i, enemy->max_health);
        map.register_enemy(enemy);
        ++added;
    }
    return added;
}

size_t EnemyCrowd::add_every_kind(engine::LayoutLoader& layouts, game::BattleMap& map, int count) {
    size_t added = 0;
    for (size_t i = 0; i < static_cast<size_t>(std::max(count, 0)); ++i) {
        game::EnemyBase* enemy = put_under_spawner(layouts, map, EVERY_KIND[i % EVERY_KIND.size()]);
        if (!enemy)
            continue;
        stand_on_route(*enemy, i, enemy->max_health * 0.9);
        // Nine kinds divide evenly by three, so the slowed ones are always the caterpillar, the
        // dinosaur and the ant. The vulnerable ones move through all kinds over 36 enemies, and
        // every twelfth enemy has both effects.
        if (i % 3 == 0)
            enemy->apply_slow(0.5, 4.0);
        if (i % 4 == 0)
            enemy->apply_vulnerability(1.25, 3.0);
        map.register_enemy(enemy);
        ++added;
    }
    return added;
}
