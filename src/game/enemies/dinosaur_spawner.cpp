/*
 * Sets up a dinosaur spawner that waits to be asked.
 */
#include "game/enemies/dinosaur_spawner.hpp"

namespace game {

DinosaurSpawner::DinosaurSpawner() : EnemySpawner("DinosaurDemo", "Route", false, {}) {
    spawn_interval = 0.5;
    auto_spawn = false;
}

}  // namespace game
