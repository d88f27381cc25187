#pragma once

#include <string>

#include "game/enemies/enemy_spawner.hpp"

namespace game {

// Snails along one route (the layout's SnailDemo); each gets the battle's enemy provider before it
// enters the map.
class SnailSpawner : public EnemySpawner {
public:
    static constexpr const char* SNAIL_SCENE = "scenes/snail";

    SnailSpawner();

    int spawn_count = 1;
    // The data file the snails are made from.
    std::string snail_scene = SNAIL_SCENE;

    void spawn_wave(int snail_count);
    // Kept for the snails to come; the ones on the map keep what they were given.
    void set_enemy_provider(EnemyProvider provider) { enemy_provider_ = std::move(provider); }

protected:
    void start_auto_spawn() override { spawn_wave(spawn_count); }

private:
    void spawn_one();

    EnemyProvider enemy_provider_;
};

}  // namespace game
