#pragma once

#include "game/enemies/enemy_spawner.hpp"

namespace game {

// A stand-alone spawner of dinosaur bosses (the layout's DinosaurDemo); the battle does not
// hook it.
class DinosaurSpawner : public EnemySpawner {
public:
    static constexpr const char* DINOSAUR_SCENE = "scenes/dinosaur";

    DinosaurSpawner();

    void spawn_wave(int count) { run_reported_batch(count, DINOSAUR_SCENE); }

protected:
    void start_auto_spawn() override { spawn_wave(1); }
};

}  // namespace game
