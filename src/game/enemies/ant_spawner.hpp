#pragma once

#include "game/enemies/enemy_spawner.hpp"

namespace game {

// Ants along one route (the layout's AntDemo).
class AntSpawner : public EnemySpawner {
public:
    static constexpr const char* ANT_SCENE = "scenes/ant";

    AntSpawner();

    int spawn_count = 3;

    void spawn_wave(int ant_count) { run_reported_batch(ant_count, ANT_SCENE); }

protected:
    void start_auto_spawn() override { spawn_wave(spawn_count); }
};

}  // namespace game
