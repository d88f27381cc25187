#pragma once

#include "game/enemies/enemy_spawner.hpp"

namespace game {

// Beetles and the beetle boss along one route (the layout's BeetleDemo). Beetle-boss
// batches report no end.
class BeetleSpawner : public EnemySpawner {
public:
    static constexpr const char* BEETLE_SCENE = "scenes/beetle";
    static constexpr const char* BEETLE_BOSS_SCENE = "scenes/beetle_boss";

    BeetleSpawner();

    void spawn_wave(int count) { run_reported_batch(count, BEETLE_SCENE); }
    void spawn_beetle_boss(int count = 1);

protected:
    void start_auto_spawn() override { spawn_wave(1); }
};

}  // namespace game
