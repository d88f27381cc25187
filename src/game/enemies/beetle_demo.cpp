/*
 * Spawns beetles or beetle bosses in batches, both through spawn_one, which announces each enemy
 * that was really created.
 */
#include "game/enemies/beetle_demo.hpp"

namespace game {

// Beetles and the dinosaur are not wired to an arrival line.
BeetleDemo::BeetleDemo() : EnemySpawner("BeetleDemo", "Route", false, {}) {
    // Set after the base constructor has run, so these values replace the base's for this spawner.
    spawn_interval = 0.5;
    auto_spawn = false;
}

void BeetleDemo::start_auto_spawn() {
    spawn_wave(1);
}

void BeetleDemo::spawn_wave(int count) {
    run_batch({{count, [this] { spawn_one(BEETLE_SCENE); }}},
              [this] { wave_spawn_finished.emit(); });
}

void BeetleDemo::spawn_beetle_boss(int count) {
    run_batch({{count, [this] { spawn_one(BEETLE_BOSS_SCENE); }}}, {});
}

void BeetleDemo::spawn_one(const char* scene) {
    if (auto* enemy = spawn_enemy(scene))
        beetle_spawned.emit(enemy);
}

}  // namespace game
