#pragma once

#include <sigc++/signal.h>

#include "game/enemies/enemy_spawner.hpp"

namespace game {

// Beetles and the beetle boss along one route. Beetle-boss batches report no end.
class BeetleDemo : public EnemySpawner {
public:
    static constexpr const char* BEETLE_SCENE = "scenes/beetle";
    static constexpr const char* BEETLE_BOSS_SCENE = "scenes/beetle_boss";

    BeetleDemo();

    void spawn_wave(int count);
    void spawn_beetle_boss(int count = 1);

    // Beetles and beetle bosses alike.
    sigc::signal<void(EnemyBase*)> beetle_spawned;
    // Beetle batches only.
    sigc::signal<void()> wave_spawn_finished;

protected:
    void start_auto_spawn() override;

private:
    void spawn_one(const char* scene);
};

}  // namespace game
