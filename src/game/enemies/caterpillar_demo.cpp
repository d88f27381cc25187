/*
 * Hands run_batch counted spawn jobs and announces each enemy that appears on the signal for its
 * kind. Waves and boss batches both end in wave_spawn_finished, so a listener cannot tell them
 * apart by it.
 */
#include "game/enemies/caterpillar_demo.hpp"

namespace game {

CaterpillarDemo::CaterpillarDemo()
    : EnemySpawner("CaterpillarDemo", "Route", true,
                   "[CaterpillarDemo] 敌人到达城堡，开始淡出消失") {}

void CaterpillarDemo::start_auto_spawn() {
    spawn_wave(spawn_count, 0);
}

void CaterpillarDemo::spawn_wave(int caterpillar_count, int fly_count) {
    // Each batch remembers its own number: after a second call the counter is 2, and the first
    // batch's guard, holding 1, turns false.
    const int token = ++spawn_token_;
    run_batch(
        {{caterpillar_count, [this] { spawn_one(CATERPILLAR_SCENE, enemy_spawned); }},
         {fly_count, [this] { spawn_one(FLY_SCENE, fly_spawned); }}},
        [this] { wave_spawn_finished.emit(); }, [this, token] { return token == spawn_token_; });
}

void CaterpillarDemo::spawn_boss(int count) {
    run_batch(
        {{count,
          [this] { spawn_one(use_dinosaur_boss ? DINOSAUR_SCENE : BOSS_SCENE, boss_spawned); }}},
        [this] { wave_spawn_finished.emit(); });
}

void CaterpillarDemo::spawn_one(const char* scene, sigc::signal<void(EnemyBase*)>& spawned) {
    if (auto* enemy = spawn_enemy(scene))
        spawned.emit(enemy);
}

}  // namespace game
