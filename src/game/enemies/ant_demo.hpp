/*
 * Declares a spawner whose automatic start sends spawn_count ants, with signals for each ant and
 * for the finished wave.
 */
#pragma once

#include <sigc++/signal.h>

#include "game/enemies/enemy_spawner.hpp"

namespace game {

// Ants along one route.
class AntDemo : public EnemySpawner {
public:
    static constexpr const char* ANT_SCENE = "scenes/ant";

    AntDemo();

    int spawn_count = 3;

    void spawn_wave(int ant_count);

    sigc::signal<void(EnemyBase*)> ant_spawned;
    sigc::signal<void()> wave_spawn_finished;

protected:
    void start_auto_spawn() override;
};

}  // namespace game
