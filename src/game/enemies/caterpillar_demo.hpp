#pragma once

#include <sigc++/signal.h>

#include "game/enemies/enemy_spawner.hpp"

namespace game {

// Green caterpillars and flies along one route, and the boss (the dinosaur boss instead
// when use_dinosaur_boss is set). Caterpillar-and-fly batches are token-guarded: a newer
// batch silences an older one still running. Boss batches run beside them.
class CaterpillarDemo : public EnemySpawner {
public:
    static constexpr const char* CATERPILLAR_SCENE = "scenes/green_caterpillar";
    static constexpr const char* FLY_SCENE = "scenes/fly";
    static constexpr const char* BOSS_SCENE = "scenes/boss";
    static constexpr const char* DINOSAUR_SCENE = "scenes/dinosaur";

    CaterpillarDemo();

    int spawn_count = 3;
    bool use_dinosaur_boss = false;

    // The caterpillars, then the flies (the first fly right after the last caterpillar).
    void spawn_wave(int caterpillar_count, int fly_count = 0);
    void spawn_boss(int count = 1);
    int spawn_token() const { return spawn_token_; }

    sigc::signal<void(EnemyBase*)> enemy_spawned;
    sigc::signal<void(EnemyBase*)> fly_spawned;
    sigc::signal<void(EnemyBase*)> boss_spawned;
    // After a caterpillar-and-fly batch and after a boss batch.
    sigc::signal<void()> wave_spawn_finished;

protected:
    void start_auto_spawn() override;

private:
    void spawn_one(const char* scene, sigc::signal<void(EnemyBase*)>& spawned);

    int spawn_token_ = 0;
};

}  // namespace game
