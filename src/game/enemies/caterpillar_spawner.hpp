#pragma once

#include "game/enemies/enemy_spawner.hpp"

namespace game {

// Green caterpillars and flies along one route, and the boss (the dinosaur boss instead
// when use_dinosaur_boss is set); the layout's CaterpillarDemo. Caterpillar-and-fly batches
// are token-guarded: a newer batch silences an older one still running. Boss batches run
// beside them. Both kinds of batch report their end.
class CaterpillarSpawner : public EnemySpawner {
public:
    static constexpr const char* CATERPILLAR_SCENE = "scenes/green_caterpillar";
    static constexpr const char* FLY_SCENE = "scenes/fly";
    static constexpr const char* BOSS_SCENE = "scenes/boss";
    static constexpr const char* DINOSAUR_SCENE = "scenes/dinosaur";

    CaterpillarSpawner();

    int spawn_count = 3;
    bool use_dinosaur_boss = false;

    // The caterpillars, then the flies (the first fly right after the last caterpillar).
    void spawn_wave(int caterpillar_count, int fly_count = 0);
    void spawn_boss(int count = 1);
    // The data file of the boss this spawner brings.
    const char* boss_scene() const { return use_dinosaur_boss ? DINOSAUR_SCENE : BOSS_SCENE; }
    int spawn_token() const { return spawn_token_; }

protected:
    void start_auto_spawn() override { spawn_wave(spawn_count, 0); }

private:
    int spawn_token_ = 0;
};

}  // namespace game
