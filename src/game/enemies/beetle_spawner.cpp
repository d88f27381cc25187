#include "game/enemies/beetle_spawner.hpp"

namespace game {

// Beetles and the dinosaur are not wired to an arrival line.
BeetleSpawner::BeetleSpawner() : EnemySpawner("BeetleDemo", "Route", false, {}) {
    spawn_interval = 0.5;
    auto_spawn = false;
}

void BeetleSpawner::spawn_beetle_boss(int count) {
    run_batch({{count, [this] { spawn_enemy(BEETLE_BOSS_SCENE); }}}, {});
}

}  // namespace game
