/*
 * Spawns dinosaurs on demand or one on automatic start, and reports each one made and the end of
 * the wave through its own signals.
 */
#include "game/enemies/dinosaur_demo.hpp"

namespace game {

DinosaurDemo::DinosaurDemo() : EnemySpawner("DinosaurDemo", "Route", false, {}) {
    spawn_interval = 0.5;
    auto_spawn = false;
}

void DinosaurDemo::start_auto_spawn() {
    spawn_wave(1);
}

void DinosaurDemo::spawn_wave(int count) {
    // A dinosaur that cannot be made comes back null and is not reported, yet the wave still
    // finishes.
    run_batch({{count,
                [this] {
                    if (auto* dinosaur = spawn_enemy(DINOSAUR_SCENE))
                        dinosaur_spawned.emit(dinosaur);
                }}},
              [this] { wave_spawn_finished.emit(); });
}

}  // namespace game
