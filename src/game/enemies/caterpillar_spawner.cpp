/*
 * Turns wave and boss requests into run_batch jobs; only waves carry a guard, which compares the
 * token they captured with the latest spawn_token_.
 */
#include "game/enemies/caterpillar_spawner.hpp"

namespace game {

CaterpillarSpawner::CaterpillarSpawner()
    : EnemySpawner("CaterpillarDemo", "Route", true,
                   "[CaterpillarDemo] 敌人到达城堡，开始淡出消失") {}

void CaterpillarSpawner::spawn_wave(int caterpillar_count, int fly_count) {
    const int token = ++spawn_token_;
    run_batch(
        {{caterpillar_count, [this] { spawn_enemy(CATERPILLAR_SCENE); }},
         {fly_count, [this] { spawn_enemy(FLY_SCENE); }}},
        [this] { wave_spawn_finished.emit(); }, [this, token] { return token == spawn_token_; });
}

void CaterpillarSpawner::spawn_boss(int count) {
    // boss_scene() is asked at each spawn, so switching use_dinosaur_boss affects the rest of a
    // running batch.
    run_batch({{count, [this] { spawn_enemy(boss_scene()); }}},
              [this] { wave_spawn_finished.emit(); });
}

}  // namespace game
